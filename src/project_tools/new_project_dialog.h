#pragma once

#include "core/folder_layout.h"
#include "platform/platform.h"

#include <QDialog>

#include <string>

class QLineEdit;
class QPushButton;

namespace bd {

class PickOnlyComboBox;

inline constexpr const char *NewProjectCaption = "New Brightdeck Project";

// frmNewProj: a project name and a template; "Create" copies the template into a new project.
// On success projectName() holds the trimmed name the designer opens.
class NewProjectDialog : public QDialog
{
    Q_OBJECT

public:
    NewProjectDialog(Platform &platform, const FolderLayout &programFolder, QWidget *parent = nullptr);

    const std::string &projectName() const { return m_projectName; }

private:
    void updateCreate();
    void createProject();

    Platform &m_platform;
    FolderLayout m_programFolder;
    QLineEdit *m_name = nullptr;
    PickOnlyComboBox *m_template = nullptr;
    QPushButton *m_create = nullptr;
    std::string m_projectName;
};

// Centres a dialog on the screen it will show on.
void centreOnScreen(QWidget *dialog);

} // namespace bd
