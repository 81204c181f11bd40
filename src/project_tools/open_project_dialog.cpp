/*
 * Lists every subfolder of the projects folder, dot-named ones included, with none selected. On
 * Open it passes the choice to doOpenProject. An empty choice, or a name no project may have, is
 * answered with a message and the dialog stays open. Otherwise the name is kept and the dialog
 * accepts. Open is always enabled, so an empty choice does reach doOpenProject.
 */
#include "project_tools/open_project_dialog.h"

#include "controls/pick_only_combo_box.h"
#include "platform/qt/qt_convert.h"
#include "project_tools/new_project_dialog.h"
#include "project_tools/project_folders.h"

#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace bd {

OpenProjectDialog::OpenProjectDialog(Platform &platform, const FolderLayout &programFolder, QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::MSWindowsFixedSizeDialogHint)
    , m_platform(platform)
{
    setObjectName(QStringLiteral("frmOpenProject"));
    setWindowTitle(QString::fromLatin1(OpenProjectCaption));

    m_projects = new PickOnlyComboBox(this);
    m_projects->setObjectName(QStringLiteral("Combo1"));
    m_projects->setMinimumWidth(300);
    auto *openButton = new QPushButton(tr("&Open"), this);
    openButton->setObjectName(QStringLiteral("Command1"));
    openButton->setDefault(true);
    auto *cancel = new QPushButton(tr("&Cancel"), this);
    cancel->setObjectName(QStringLiteral("Command2"));
    cancel->setAutoDefault(false);
    auto *label = new QLabel(tr("Select Project File"), this);
    label->setBuddy(m_projects);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(label);
    layout->addWidget(m_projects);
    layout->addSpacing(10);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(openButton);
    buttons->addWidget(cancel);
    layout->addLayout(buttons);
    layout->setSizeConstraint(QLayout::SetFixedSize);

    for (const std::string &name : listProjects(programFolder.projectsFolder()))
        m_projects->addItem(pathToQt(name));
    // Nothing is chosen until the author picks a project.
    m_projects->setCurrentIndex(-1);

    connect(openButton, &QPushButton::clicked, this, &OpenProjectDialog::openProject);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    // Called after the list is filled and laid out, so the dialog is centred at its final size.
    centreOnScreen(this);
}

void OpenProjectDialog::openProject()
{
    // With no project picked, an empty text is passed on, which doOpenProject refuses with its
    // select-a-project message.
    const QString chosen = m_projects->currentIndex() >= 0 ? m_projects->currentText() : QString();
    const auto project = doOpenProject(m_platform, pathFromQt(chosen));
    if (!project)
        return;
    // The name has been trimmed and checked by doOpenProject.
    m_projectName = *project;
    accept();
}

} // namespace bd
