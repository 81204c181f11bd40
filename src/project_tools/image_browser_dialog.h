#pragma once

#include "core/folder_layout.h"
#include "platform/platform.h"

#include <QDialog>

#include <string>

class QCheckBox;
class QLabel;

namespace bd {

inline constexpr const char *ImageBrowserCaption = "Image Browser";
// The classic filter's four choices, with ".jpeg" beside ".jpg" (image linking accepts both) and
// a last choice for every file, since a picture may carry another name.
inline constexpr const char *ImageFilter = "ALL SUPPORTED IMAGES|*.gif;*.jpg;*.jpeg;*.ico|JPEG (*.jpg;*.jpeg)|*.jpg;*.jpeg|"
                                           "GIF (*.gif)|*.gif|ICON (*.ico)|*.ico|All files (*)|*";

// frmImageBrowser for one image control: "&Apply" links the chosen picture (the files and the
// dependency list change at once), "&Unlink Image" removes the control's linked pictures. The
// caller sets the control's Stretch and picture from outcome(), stretch() and linkedFile().
class ImageBrowserDialog : public QDialog
{
    Q_OBJECT

public:
    enum class Outcome { Cancelled, Applied, Unlinked };

    ImageBrowserDialog(Platform &platform, const FolderLayout &project, const std::string &controlName, bool stretch,
                       QWidget *parent = nullptr);

    Outcome outcome() const { return m_outcome; }
    bool stretch() const;
    // The picture linked by "&Apply"; empty when no file was chosen.
    const std::string &linkedFile() const { return m_linked; }

private:
    void showPreview(const std::string &path);
    void changeImage();
    void apply();
    void unlink();

    Platform &m_platform;
    FolderLayout m_project;
    std::string m_control;
    std::string m_source; // lblImgLocation
    std::string m_linked;
    Outcome m_outcome = Outcome::Cancelled;
    QLabel *m_preview = nullptr;
    QCheckBox *m_stretch = nullptr;
};

} // namespace bd
