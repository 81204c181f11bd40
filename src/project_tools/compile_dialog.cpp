/*
 * Builds the frmCompile dialog, where the author names the launcher, types a description, picks a
 * JPEG picture and chooses between the shared folder and the local compile folder. The constructor
 * builds the widgets and wiring. changeImage replaces m_picture through the platform's file
 * chooser, and showPicture displays it. compileNow gathers the fields into a CompileRequest and
 * hands it to doCompile, closing the dialog only when that succeeds. The platform and settings are
 * held by reference, so both must outlive the dialog.
 */
#include "project_tools/compile_dialog.h"

#include "core/text_file.h"
#include "platform/qt/qt_convert.h"
#include "project_tools/compile_launcher.h"
#include "project_tools/new_project_dialog.h"

#include <QApplication>
#include <QFont>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace bd {

// The picture starts as the program folder's default picture, so a compile that never changes it
// sends that one.
CompileDialog::CompileDialog(Platform &platform, const Settings &settings, const FolderLayout &programFolder,
                             const FolderLayout &project, QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::MSWindowsFixedSizeDialogHint)
    , m_platform(platform)
    , m_settings(settings)
    , m_program(programFolder)
    , m_project(project)
    , m_picture(programFolder.defaultPicture())
{
    setObjectName(QStringLiteral("frmCompile"));
    setWindowTitle(QString::fromLatin1(CompileCaption));

    // The bold label sits just before the name box, matching the prefix that doCompile puts before
    // the typed name in every file it writes.
    auto *d = new QLabel(QStringLiteral("d"), this);
    QFont bold = d->font();
    bold.setBold(true);
    d->setFont(bold);
    m_name = new QLineEdit(this);
    m_name->setObjectName(QStringLiteral("Text1"));
    m_description = new QPlainTextEdit(this);
    m_description->setObjectName(QStringLiteral("Text2"));
    m_description->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    m_image = new QLabel(this);
    m_image->setObjectName(QStringLiteral("Image1"));
    m_image->setFrameShape(QFrame::Box);
    // Any picture is stretched to fill the fixed 120 by 90 box, whatever its own proportions.
    m_image->setFixedSize(120, 90);
    m_image->setScaledContents(true);
    auto *change = new QPushButton(tr("Change Image"), this);
    change->setObjectName(QStringLiteral("Command1"));
    m_shared = new QRadioButton(QStringLiteral("Send to c:\\program files\\velmora7\\ folder"), this);
    m_shared->setObjectName(QStringLiteral("Option1"));
    // The tooltip gives the folder this choice really writes to, worked out from the settings.
    m_shared->setToolTip(pathToQt(sharedFolderFor(m_settings)));
    m_shared->setChecked(true);
    // Both radio buttons have the dialog as parent, so Qt makes them exclusive and checking one
    // clears the other.
    auto *local = new QRadioButton(QStringLiteral("Send to %thisfolder%\\compile\\"), this);
    local->setObjectName(QStringLiteral("Option2"));
    local->setToolTip(pathToQt(compileFolderFor(m_settings, m_program)));
    // The captions name the exam product's Windows folders; the folders this installation really
    // writes to depend on the settings, so each is shown under its choice.
    const auto folderLabel = [this](const char *name, const std::string &folder) {
        auto *label = new QLabel(pathToQt(folder), this);
        label->setObjectName(QLatin1String(name));
        // Selectable so the author can copy the real folder path.
        label->setTextInteractionFlags(Qt::TextSelectableByMouse);
        label->setIndent(24);
        QFont small = label->font();
        small.setItalic(true);
        label->setFont(small);
        return label;
    };
    QLabel *sharedFolder = folderLabel("lblSharedFolder", sharedFolderFor(m_settings));
    QLabel *compileFolder = folderLabel("lblCompileFolder", compileFolderFor(m_settings, m_program));
    auto *cancel = new QPushButton(tr("Cancel"), this);
    cancel->setObjectName(QStringLiteral("Command3"));
    auto *compile = new QPushButton(tr("Compile Now"), this);
    compile->setObjectName(QStringLiteral("Command2"));

    // The name and the description on the left, each under its label; the picture and its button
    // on the right; the destinations and the buttons across the foot.
    auto *left = new QVBoxLayout;
    auto *nameLabel = new QLabel(tr("Launcher Name"), this);
    nameLabel->setBuddy(m_name); // the labels name the boxes for assistive technology
    left->addWidget(nameLabel);
    auto *nameRow = new QHBoxLayout;
    nameRow->addWidget(d);
    nameRow->addWidget(m_name);
    left->addLayout(nameRow);
    left->addSpacing(8);
    auto *descriptionLabel = new QLabel(tr("Description"), this);
    descriptionLabel->setBuddy(m_description);
    left->addWidget(descriptionLabel);
    // Stretch factor 1 gives the description box any spare height in the left column.
    left->addWidget(m_description, 1);
    auto *right = new QVBoxLayout;
    right->addWidget(m_image);
    right->addWidget(change);
    right->addStretch();
    auto *layout = new QGridLayout(this);
    layout->addLayout(left, 0, 0);
    layout->addLayout(right, 0, 1);
    layout->addWidget(m_shared, 1, 0, 1, 2);
    layout->addWidget(sharedFolder, 2, 0, 1, 2);
    layout->addWidget(local, 3, 0, 1, 2);
    layout->addWidget(compileFolder, 4, 0, 1, 2);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cancel);
    buttons->addWidget(compile);
    layout->addLayout(buttons, 5, 0, 1, 2);

    // The description box is enabled only while the shared folder is chosen, since only that
    // choice updates descriptions. It is connected after the shared button was checked, and
    // widgets start enabled, so the first state already matches.
    connect(m_shared, &QRadioButton::toggled, m_description, &QWidget::setEnabled);
    connect(change, &QPushButton::clicked, this, &CompileDialog::changeImage);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(compile, &QPushButton::clicked, this, &CompileDialog::compileNow);
    // If the default picture does not load, the box stays empty until a loadable one is chosen.
    showPicture();
    centreOnScreen(this);
}

void CompileDialog::showPicture()
{
    // A picture that does not load keeps the one shown; the path stands all the same.
    const QPixmap picture(pathToQt(m_picture));
    if (!picture.isNull())
        m_image->setPixmap(picture);
}

void CompileDialog::changeImage()
{
    // The filter is given as a label and a pattern joined by a bar. A cancelled choice keeps the
    // current picture.
    const auto chosen = m_platform.chooseFileToOpen("JPEG (*.jpg)|*.jpg");
    if (!chosen)
        return;
    m_picture = *chosen;
    showPicture();
}

void CompileDialog::compileNow()
{
    CompileRequest request;
    request.programFolder = m_program;
    request.project = m_project;
    request.launcherName = pathFromQt(m_name->text());
    // Choosing the shared folder asks for the description update; doCompile still skips it when
    // the description is blank.
    request.updateDescription = m_shared->isChecked();
    // The destination is worked out again at click time from the settings, the same way the
    // tooltips were.
    request.destination = request.updateDescription ? sharedFolderFor(m_settings)
                                                    : compileFolderFor(m_settings, m_program);
    // The description box's lines end in CR LF in the description file, as the author typed them.
    request.description = utf8ToCp1252(m_description->toPlainText().replace(QLatin1Char('\n'), QStringLiteral("\r\n")).toStdString());
    request.picture = m_picture;
    request.offerToOpenFolder = true;
    // The wait cursor must be restored whatever doCompile answers, so the result is kept until
    // after the restore.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const bool compiled = doCompile(m_platform, request);
    QApplication::restoreOverrideCursor();
    // On failure the dialog stays open with every field as typed; doCompile has already shown the
    // reasons.
    if (compiled)
        accept();
}

} // namespace bd
