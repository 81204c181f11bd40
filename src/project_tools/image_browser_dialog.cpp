/*
 * Builds the image browser for one control and carries out its buttons. The constructor lays out
 * the preview, the stretch option and the buttons, then previews the control's current linked
 * picture. "Chan&ge Image" only records and previews a source, "&Apply" links it through
 * applyLinkedImage, and "&Unlink Image" calls unlinkImage. Both set m_outcome before accept(), so
 * after the dialog closes the caller reads outcome(), stretch() and linkedFile(). Cancel leaves
 * the outcome Cancelled.
 */
#include "project_tools/image_browser_dialog.h"

#include "core/text_file.h"
#include "platform/qt/qt_convert.h"
#include "project_tools/image_linking.h"
#include "project_tools/new_project_dialog.h"

#include <QCheckBox>
#include <QFile>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QVBoxLayout>

namespace bd {

ImageBrowserDialog::ImageBrowserDialog(Platform &platform, const FolderLayout &project, const std::string &controlName,
                                       bool stretch, QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::MSWindowsFixedSizeDialogHint)
    , m_platform(platform)
    , m_project(project)
    , m_control(controlName)
{
    setObjectName(QStringLiteral("frmImageBrowser"));
    setWindowTitle(QString::fromLatin1(ImageBrowserCaption));

    auto *frame = new QGroupBox(pathToQt(controlName), this);
    frame->setObjectName(QStringLiteral("Frame1"));
    m_preview = new QLabel(frame);
    m_preview->setObjectName(QStringLiteral("Image1"));
    m_preview->setFrameShape(QFrame::Box);
    // With scaled contents, every picture is stretched to fill the fixed 240 by 180 box, whatever
    // its proportions.
    m_preview->setFixedSize(240, 180);
    m_preview->setScaledContents(true);
    auto *frameLayout = new QVBoxLayout(frame);
    frameLayout->addWidget(m_preview);
    auto *change = new QPushButton(tr("Chan&ge Image"), this);
    change->setObjectName(QStringLiteral("Command2"));
    m_stretch = new QCheckBox(tr("Autostretch Image to fit container (on main form)"), this);
    m_stretch->setObjectName(QStringLiteral("Check1"));
    QFont bold = m_stretch->font();
    bold.setBold(true);
    m_stretch->setFont(bold);
    // Starts from the caller's value; the dialog never applies it itself, and the caller reads it
    // back through stretch().
    m_stretch->setChecked(stretch);
    auto *note = new QLabel(tr("When checked, picture selected will be resized to fit width and height of control"), this);
    note->setObjectName(QStringLiteral("Label1"));
    note->setWordWrap(true);
    auto *unlinkButton = new QPushButton(tr("&Unlink Image"), this);
    unlinkButton->setObjectName(QStringLiteral("Command4"));
    auto *cancel = new QPushButton(tr("&Cancel"), this);
    cancel->setObjectName(QStringLiteral("Command1"));
    auto *applyButton = new QPushButton(tr("&Apply"), this);
    applyButton->setObjectName(QStringLiteral("Command3"));

    auto *layout = new QVBoxLayout(this);
    auto *top = new QHBoxLayout;
    top->addWidget(frame);
    auto *side = new QVBoxLayout;
    side->addWidget(change);
    side->addWidget(m_stretch);
    side->addWidget(note);
    side->addStretch();
    top->addLayout(side);
    layout->addLayout(top);
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(unlinkButton);
    buttons->addStretch();
    buttons->addWidget(cancel);
    buttons->addWidget(applyButton);
    layout->addLayout(buttons);

    connect(change, &QPushButton::clicked, this, &ImageBrowserDialog::changeImage);
    connect(applyButton, &QPushButton::clicked, this, &ImageBrowserDialog::apply);
    connect(unlinkButton, &QPushButton::clicked, this, &ImageBrowserDialog::unlink);
    // Cancel goes through reject, so the outcome stays Cancelled and nothing on disk has changed.
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);

    // The control's current picture is its linked file; the later kinds win as in the launcher.
    for (std::string_view ext : LinkedImageExtensions) {
        // Example: with both a .gif and a .ico linked, the icon is what shows; a later file that
        // does not load leaves the earlier preview.
        const std::string linked = m_project.linkedImage(m_control, ext);
        if (QFile::exists(pathToQt(linked)))
            showPreview(linked);
    }
    centreOnScreen(this);
}

bool ImageBrowserDialog::stretch() const
{
    return m_stretch->isChecked();
}

void ImageBrowserDialog::showPreview(const std::string &path)
{
    const QPixmap picture(pathToQt(path));
    // A file that does not load as a picture leaves the previous preview in place.
    if (!picture.isNull())
        m_preview->setPixmap(picture);
}

void ImageBrowserDialog::changeImage()
{
    // Cancelling keeps the earlier choice.
    const auto chosen = m_platform.chooseFileToOpen(ImageFilter);
    if (!chosen || chosen->empty())
        return;
    m_source = *chosen;
    showPreview(m_source);
}

void ImageBrowserDialog::apply()
{
    // Applying without a chosen file links nothing: the outcome is Applied with an empty
    // linkedFile(), so the caller keeps the picture and changes only Stretch.
    if (!m_source.empty()) {
        auto linked = applyLinkedImage(m_project, m_control, m_source);
        if (!linked) {
            // A picture that cannot be linked is named, and the author may choose another.
            m_platform.messageBox(textFromPath(linked.error().message), AlertTitle, MessageIcon::Information,
                                  MessageButtons::Ok);
            // The dialog stays open with the same choice.
            return;
        }
        m_linked = *linked;
    }
    m_outcome = Outcome::Applied;
    accept();
}

void ImageBrowserDialog::unlink()
{
    // A failure is shown, but the dialog still closes as Unlinked.
    if (Status done = unlinkImage(m_project, m_control); !done)
        m_platform.messageBox(textFromPath(done.error().message), AlertTitle, MessageIcon::Exclamation,
                              MessageButtons::Ok);
    m_outcome = Outcome::Unlinked;
    accept();
}

} // namespace bd
