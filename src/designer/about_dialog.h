#pragma once

#include <QDialog>

namespace bd {

inline constexpr const char *BuildLabel = "Build 2005070101a";

// The about box frmAbout: a picture, the build and "Close"; no title text and no close box.
class AboutDialog : public QDialog
{
    Q_OBJECT

public:
    explicit AboutDialog(QWidget *parent = nullptr);
};

} // namespace bd
