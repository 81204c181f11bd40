/*
 * Shows the project's dependency files in the frmDependencies dialog and lets the author add or
 * remove them. After each successful add, and after each remove attempt, the list is filled again
 * from dependencyFiles, so it shows what the project folder holds. However it is closed, the Close
 * button or a reject, the dialog goes through closeDialog. That rebuilds the project's dependency
 * list file before accepting, so the dialog always ends accepted.
 */
#include "project_tools/dependencies_dialog.h"

#include "platform/qt/qt_convert.h"
#include "project_tools/dependency_files.h"
#include "project_tools/dependency_list.h"
#include "project_tools/new_project_dialog.h"

#include <QFont>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace bd {

DependenciesDialog::DependenciesDialog(Platform &platform, const FolderLayout &project, QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::MSWindowsFixedSizeDialogHint)
    , m_platform(platform)
    , m_project(project)
{
    setObjectName(QStringLiteral("frmDependencies"));
    setWindowTitle(QString::fromLatin1(DependenciesCaption));

    auto *label = new QLabel(tr("Current Dependencies"), this);
    QFont bold = label->font();
    bold.setBold(true);
    label->setFont(bold);
    m_files = new QListWidget(this);
    m_files->setObjectName(QStringLiteral("File1"));
    m_files->setAccessibleName(label->text()); // the label names the list for assistive technology
    m_files->setMinimumSize(320, 240);
    auto *add = new QPushButton(tr("&Add File"), this);
    add->setObjectName(QStringLiteral("Command1"));
    m_remove = new QPushButton(tr("&Remove"), this);
    m_remove->setObjectName(QStringLiteral("Command2"));
    // Remove stays disabled until a row is actually picked, so it never acts on a row that is
    // merely current.
    m_remove->setEnabled(false);
    auto *close = new QPushButton(tr("&Close"), this);
    close->setObjectName(QStringLiteral("Command3"));

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(label);
    layout->addWidget(m_files);
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(add);
    buttons->addWidget(m_remove);
    buttons->addStretch();
    buttons->addWidget(close);
    layout->addLayout(buttons);
    // The dialog takes the size its layout asks for and cannot be resized.
    layout->setSizeConstraint(QLayout::SetFixedSize);

    // Picked, not merely current: the list makes its first row current when it takes the focus.
    connect(m_files, &QListWidget::itemSelectionChanged, this,
            [this] { m_remove->setEnabled(!m_files->selectedItems().isEmpty()); });
    connect(add, &QPushButton::clicked, this, &DependenciesDialog::addFile);
    connect(m_remove, &QPushButton::clicked, this, &DependenciesDialog::removeFile);
    connect(close, &QPushButton::clicked, this, &DependenciesDialog::closeDialog);
    refresh();
    centreOnScreen(this);
}

void DependenciesDialog::refresh()
{
    // Clearing drops any selection, so the list is rebuilt in the order dependencyFiles answers.
    m_files->clear();
    for (const std::string &name : dependencyFiles(m_project))
        m_files->addItem(pathToQt(name));
    // No current row after refilling, and Remove disabled, so nothing left from before the change
    // stays picked.
    m_files->setCurrentRow(-1);
    m_remove->setEnabled(false);
}

void DependenciesDialog::addFile()
{
    // A cancelled choice or a failed copy leaves everything as it was, without a word; a name the
    // dependency list could not hold is said, since the author can rename the file.
    const auto chosen = m_platform.chooseFileToOpen({});
    if (!chosen)
        return;
    // addDependencyFile brings the chosen file into the project; the list is refreshed only when
    // it succeeded.
    Status added = addDependencyFile(m_project, *chosen);
    if (added)
        refresh();
    else if (added.error().kind == ErrorKind::BadValue)
        m_platform.messageBox(textFromPath(added.error().message), AlertTitle, MessageIcon::Exclamation,
                              MessageButtons::Ok);
}

void DependenciesDialog::removeFile()
{
    const QList<QListWidgetItem *> picked = m_files->selectedItems();
    if (picked.isEmpty())
        return;
    // A QListWidget selects one row at a time by default, so the first picked item is the only
    // one.
    QListWidgetItem *item = picked.first();
    const std::string name = pathFromQt(item->text());
    const std::string question = std::string(RemoveQuestionText) + textFromPath(name) + "\r\n";
    if (m_platform.messageBox(question, RemoveQuestionTitle, MessageIcon::Question, MessageButtons::YesNo)
        != MessageAnswer::Yes)
        return;
    if (Status removed = bd::removeDependencyFile(m_project, name); !removed)
        m_platform.messageBox(textFromPath(removed.error().message), AlertTitle, MessageIcon::Exclamation,
                              MessageButtons::Ok);
    // Refreshed even after a failed removal, so the list shows what the folder still holds.
    refresh();
}

void DependenciesDialog::closeDialog()
{
    // The list is written in one step; when that fails the old list stays and the author hears.
    if (Status written = rebuildDependencyList(m_project); !written)
        m_platform.messageBox("The dependency list could not be written:\n" + textFromPath(written.error().message),
                              AlertTitle, MessageIcon::Exclamation, MessageButtons::Ok);
    // Accepted even when writing failed; the author has been told and the old list remains.
    accept();
}

// Escape and any other reject come here, so the dependency list is written however the dialog is
// closed.
void DependenciesDialog::reject()
{
    closeDialog();
}

} // namespace bd
