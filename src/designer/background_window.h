#pragma once

#include <QPointer>
#include <QString>
#include <QWidget>

class QLabel;
class QTimer;

namespace bd {

inline constexpr const char *BackgroundCaption = "Korrin Velmora Brightdeck";
inline constexpr const char *NoProjectTitle = "No Project Selected";
// The client area's height in layout units.
inline constexpr int BackgroundClientHeight = 540;
// The nudge timer's interval at start ("Medium").
inline constexpr int NudgeStartInterval = 200;

// The background window frmBG: a title strip across the top of the screen that shows the
// project's name, holds the raise signal and carries the nudge timer.
class BackgroundWindow : public QWidget
{
    Q_OBJECT

public:
    explicit BackgroundWindow(QWidget *parent = nullptr);

    void setTitle(const QString &title);
    QString title() const;

    // The raise signal asks the design surface to come to the front; taking it answers whether
    // it was set and clears it.
    bool raiseSignal() const { return m_raiseSignal; }
    void setRaiseSignal(bool raise) { m_raiseSignal = raise; }
    bool takeRaiseSignal();

    // Timer1: repeats a held nudge of the chosen control.
    QTimer &nudgeTimer() { return *m_nudgeTimer; }

    // The owner decides whether the window may close (unsaved work); once it has allowed it,
    // closing goes through.
    void allowClose() { m_closing = true; }

    // Top-left of its screen, across the screen's full width, keeping its height.
    void placeAtTop();
    // Shows the window with its frame just below this window's frame, at the left of the
    // screen's free area, so that it covers nothing of the strip; raised and active. A window
    // manager frames the strip only once it is on screen, so the window waits for that.
    void showBelow(QWidget &window);

signals:
    // A click on the window or its band, or the focus arriving at it.
    void raiseRequested();
    void closeRequested();

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void changeEvent(QEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void moveEvent(QMoveEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    // How long a window waiting to show below waits for the strip's frame once the strip is on
    // screen.
    static constexpr int FrameWaitMs = 300;

    bool framed() const;
    void showWindowBelow();

    QWidget *m_band = nullptr;
    QLabel *m_title = nullptr;
    bool m_raiseSignal = false;
    QTimer *m_nudgeTimer = nullptr;
    bool m_closing = false;
    QPointer<QWidget> m_below;
    QTimer *m_frameWait = nullptr;
};

} // namespace bd
