#pragma once

#include "core/folder_layout.h"
#include "platform/platform.h"

#include <QDialog>

class QListWidget;
class QPushButton;

namespace bd {

inline constexpr const char *DependenciesCaption = "Launcher Dependency Files";
inline constexpr const char *RemoveQuestionTitle = "Are You Sure?";
inline constexpr const char *RemoveQuestionText = "Are you sure you want to remove the following file:\r\n\r\n";

// frmDependencies: adds files to the project's dep folder and removes them; "&Close", its only
// way out, makes dep.txt again from the folder.
class DependenciesDialog : public QDialog
{
    Q_OBJECT

public:
    DependenciesDialog(Platform &platform, const FolderLayout &project, QWidget *parent = nullptr);

private:
    void refresh();
    void addFile();
    void removeFile();
    void closeDialog();
    void reject() override; // Escape does what "&Close" does

    Platform &m_platform;
    FolderLayout m_project;
    QListWidget *m_files = nullptr;
    QPushButton *m_remove = nullptr;
};

} // namespace bd
