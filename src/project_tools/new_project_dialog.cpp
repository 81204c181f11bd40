/*
 * Builds the dialog that asks for a project name and a template, the template being one of the
 * subfolders of the program folder's templates folder. Create stays disabled until the name holds
 * non-blank text. Pressing it hands both values to doCreateProject. On success the dialog keeps
 * the trimmed name and accepts. On a refusal it stays open, since doCreateProject has already
 * shown the reason. centreOnScreen also places the open-project dialog.
 */
#include "project_tools/new_project_dialog.h"

#include "controls/pick_only_combo_box.h"
#include "platform/qt/qt_convert.h"
#include "project_tools/project_folders.h"

#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

namespace bd {

void centreOnScreen(QWidget *dialog)
{
    // Laying out first makes rect() the final size, so the centring below uses the real width and
    // height.
    dialog->adjustSize();
    // A dialog not yet shown may have no screen, so the primary one is used; with neither, the
    // dialog keeps its position.
    const QScreen *s = dialog->screen() ? dialog->screen() : QGuiApplication::primaryScreen();
    if (s)
        dialog->move(s->availableGeometry().center() - dialog->rect().center());
}

NewProjectDialog::NewProjectDialog(Platform &platform, const FolderLayout &programFolder, QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::MSWindowsFixedSizeDialogHint)
    , m_platform(platform)
    , m_programFolder(programFolder)
{
    setObjectName(QStringLiteral("frmNewProj"));
    setWindowTitle(QString::fromLatin1(NewProjectCaption));

    m_name = new QLineEdit(this);
    m_name->setObjectName(QStringLiteral("Text1"));
    m_template = new PickOnlyComboBox(this);
    m_template->setObjectName(QStringLiteral("Combo1"));
    m_create = new QPushButton(tr("Create"), this);
    m_create->setObjectName(QStringLiteral("Command2"));
    // Enter presses Create, but only once updateCreate has enabled it; an empty name starts it
    // disabled.
    m_create->setDefault(true);
    m_create->setEnabled(false);
    auto *cancel = new QPushButton(tr("Cancel"), this);
    cancel->setObjectName(QStringLiteral("Command3"));
    // Otherwise Cancel, when it has focus, would take Enter away from Create.
    cancel->setAutoDefault(false);

    auto *nameLabel = new QLabel(tr("Project Name"), this);
    nameLabel->setBuddy(m_name);
    auto *templateLabel = new QLabel(tr("Create from the following template"), this);
    templateLabel->setBuddy(m_template);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(nameLabel);
    layout->addWidget(m_name);
    layout->addSpacing(6);
    layout->addWidget(templateLabel);
    layout->addWidget(m_template);
    layout->addSpacing(10);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(m_create);
    buttons->addWidget(cancel);
    layout->addLayout(buttons);
    m_name->setMinimumWidth(300);
    // The dialog takes the layout's preferred size and cannot be resized; the 300-pixel name field
    // sets its width.
    layout->setSizeConstraint(QLayout::SetFixedSize);

    // Hidden template folders are skipped and the rest are sorted without regard to case. A
    // missing templates folder leaves the list empty; Create then passes an empty template, which
    // doCreateProject refuses.
    for (const std::string &name : listSubfolders(m_programFolder.templatesFolder()))
        m_template->addItem(pathToQt(name));
    if (m_template->count() > 0)
        m_template->setCurrentIndex(0);

    connect(m_name, &QLineEdit::textChanged, this, &NewProjectDialog::updateCreate);
    connect(m_template, &QComboBox::currentIndexChanged, this, &NewProjectDialog::updateCreate);
    connect(m_create, &QPushButton::clicked, this, &NewProjectDialog::createProject);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    // Called last, so the size it measures includes every widget and template added above.
    centreOnScreen(this);
}

void NewProjectDialog::updateCreate()
{
    // A name of only blanks, such as "   ", keeps Create off; doCreateProject trims the name again
    // itself.
    m_create->setEnabled(!m_name->text().trimmed().isEmpty());
}

void NewProjectDialog::createProject()
{
    // The project's name becomes a folder and file names: it is a path, not code-page text.
    const auto created =
        doCreateProject(m_platform, m_programFolder, pathFromQt(m_template->currentText()), pathFromQt(m_name->text()));
    // The refusal was already shown, so the author can correct the name or template and try again.
    if (!created)
        return;
    // A project whose files were only partly copied still counts as created, and its name is kept.
    m_projectName = *created;
    accept();
}

} // namespace bd
