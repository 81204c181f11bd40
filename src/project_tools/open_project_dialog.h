#pragma once

#include "core/folder_layout.h"
#include "platform/platform.h"

#include <QDialog>

#include <string>

namespace bd {

class PickOnlyComboBox;

inline constexpr const char *OpenProjectCaption = "Open Velmora Brightdeck Project";

// frmOpenProject: picks one of the projects folder's subfolders. On success projectName()
// holds the name the designer opens.
class OpenProjectDialog : public QDialog
{
    Q_OBJECT

public:
    OpenProjectDialog(Platform &platform, const FolderLayout &programFolder, QWidget *parent = nullptr);

    const std::string &projectName() const { return m_projectName; }

private:
    void openProject();

    Platform &m_platform;
    PickOnlyComboBox *m_projects = nullptr;
    std::string m_projectName;
};

} // namespace bd
