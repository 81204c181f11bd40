#pragma once

#include "core/folder_layout.h"
#include "platform/platform.h"

#include <QDialog>

#include <string>

class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QRadioButton;

namespace bd {

struct Settings;

inline constexpr const char *CompileCaption = "Compile for Velmora Developer";

// frmCompile: the launcher's name, description, picture and destination; "Compile Now" compiles
// the project and closes the dialog when the launcher is complete.
class CompileDialog : public QDialog
{
    Q_OBJECT

public:
    CompileDialog(Platform &platform, const Settings &settings, const FolderLayout &programFolder,
                  const FolderLayout &project, QWidget *parent = nullptr);

private:
    void showPicture();
    void changeImage();
    void compileNow();

    Platform &m_platform;
    const Settings &m_settings;
    FolderLayout m_program;
    FolderLayout m_project;
    std::string m_picture; // lblImage
    QLineEdit *m_name = nullptr;
    QPlainTextEdit *m_description = nullptr;
    QLabel *m_image = nullptr;
    QRadioButton *m_shared = nullptr;
};

} // namespace bd
