#include "designer/property_grid_widget.h"

#include "delivery/settings.h"

#include "core/scoped_flag.h"
#include "designer/action_editor.h"
#include "designer/action_editor_dialog.h"
#include "designer/choice_editor.h"
#include "designer/choice_editor_dialog.h"
#include "designer/numeric_editor.h"
#include "designer/numeric_editor_dialog.h"
#include "designer/text_editor.h"
#include "designer/text_editor_dialog.h"
#include "platform/qt/qt_convert.h"

#include <QCoreApplication>
#include <QFontDatabase>
#include <QLabel>
#include <QLineEdit>
#include <QFocusEvent>
#include <QMouseEvent>
#include <QPushButton>
#include <QScrollBar>
#include <QWheelEvent>

#include <algorithm>

namespace bd {

namespace {

// The swatches sit inside the right end of their row's name label.
constexpr double SwatchSize = 195;
constexpr double SwatchInset = 45;
constexpr double SwatchLeft = GridLayout::NameLeft + GridLayout::NameWidth - SwatchSize - SwatchInset;

QRect twipsRect(double left, double top, double width, double height)
{
    return QRect(twipsToPixels(left), twipsToPixels(top), twipsToPixels(width), twipsToPixels(height));
}

const char *const RowProperty = "bdGridRow";

// The sheet and the name column keep their fixed light colours on every desktop, so their text
// is the classic black too: a dark desktop's light text would vanish on them.
void fillWith(QWidget *widget, const QColor &colour)
{
    QPalette p = widget->palette();
    p.setColor(QPalette::Window, colour);
    p.setColor(QPalette::WindowText, Qt::black);
    widget->setPalette(p);
    widget->setAutoFillBackground(true);
}

} // namespace

PropertyGridWidget::PropertyGridWidget(PropertyGrid &grid, QWidget *parent)
    : QWidget(parent)
    , m_grid(grid)
    , m_sheet(new QWidget(this))
    , m_scroll(new QScrollBar(Qt::Vertical, this))
{
    using namespace GridLayout;
    setObjectName(QStringLiteral("Picture2"));
    m_sheet->setObjectName(QStringLiteral("Picture1"));
    m_scroll->setObjectName(QStringLiteral("VScroll1"));
    // The grid's own width is the least it takes; the value column grows with any width the
    // window has beside it.
    setFixedHeight(twipsToPixels(ViewportHeight));
    setMinimumWidth(twipsToPixels(ViewportWidth));
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    m_sheet->resize(twipsToPixels(SheetWidth), twipsToPixels(SheetHeight));
    fillWith(m_sheet, Qt::white);

    for (int row = 0; row < GridRowCount; ++row) {
        Row &r = m_rows[size_t(row)];
        const double top = rowTop(row);
        r.name = new QLabel(QString::fromLatin1(gridRows()[size_t(row)].property), m_sheet);
        r.name->setObjectName(QStringLiteral("lblProp%1").arg(row));
        r.name->setGeometry(twipsRect(NameLeft, top, NameWidth, RowHeight));
        r.name->setFrameShape(QFrame::NoFrame);
        r.name->setIndent(2);
        fillWith(r.name, toQColor(NameBackground));

        r.value = new QLineEdit(m_sheet);
        r.value->setObjectName(QStringLiteral("txtProp%1").arg(row));
        r.name->setBuddy(r.value); // the row's property names its value for assistive technology
        // The boxes only show values; a click opens the row's editor instead. Read-only rather
        // than disabled, so that the values are drawn in the normal text colour.
        r.value->setReadOnly(true);
        r.value->setFocusPolicy(Qt::NoFocus);
        r.value->setContextMenuPolicy(Qt::NoContextMenu);

        r.button = new QPushButton(QString::fromLatin1(ButtonCaption), m_sheet);
        r.button->setObjectName(QStringLiteral("cmdProp%1").arg(row));
        r.button->setAutoDefault(false);
        r.button->installEventFilter(this);
        connect(r.button, &QPushButton::clicked, this, [this, row] { openRow(row); });

        for (QWidget *clickable : {static_cast<QWidget *>(r.name), static_cast<QWidget *>(r.value)}) {
            clickable->setProperty(RowProperty, row);
            clickable->installEventFilter(this);
        }
    }

    for (const Swatch which : {Swatch::Back, Swatch::Fore}) {
        const int row = swatchRow(which);
        auto *label = new QLabel(m_sheet);
        label->setObjectName(which == Swatch::Back ? QStringLiteral("lblBackColor") : QStringLiteral("lblForeColor"));
        label->setGeometry(twipsRect(SwatchLeft, rowTop(row) + SwatchInset, SwatchSize, SwatchSize));
        label->setFrameStyle(QFrame::Box | QFrame::Plain);
        label->setLineWidth(1);
        label->setProperty(RowProperty, row);
        label->installEventFilter(this);
        label->raise();
        m_swatches[size_t(which)] = label;
    }

    // The logic's range runs from -30 at the top down to -4270; a Qt scroll bar wants its
    // minimum first, so it holds the negated value.
    m_scroll->setRange(-ScrollTop, -ScrollBottom);
    m_scroll->setSingleStep(ScrollSmallStep);
    m_scroll->setPageStep(ScrollLargeStep);
    m_scroll->installEventFilter(this);
    connect(m_scroll, &QScrollBar::valueChanged, this, [this](int value) {
        if (!m_showing)
            m_grid.setScrollValue(-value);
    });

    m_grid.setFontSource([] {
        std::vector<std::string> fonts;
        for (const QString &family : QFontDatabase::families())
            fonts.push_back(fromQt(family));
        return fonts;
    });
    m_grid.setObserver([this](GridChange change, int row) { gridChanged(change, row); });

    layOutColumns();
    for (int row = 0; row < GridRowCount; ++row)
        showValue(row);
    showSwatch(Swatch::Back);
    showSwatch(Swatch::Fore);
    showScroll();
}

PropertyGridWidget::~PropertyGridWidget()
{
    m_grid.setObserver({});
    m_grid.setFontSource({});
}

QLabel *PropertyGridWidget::nameLabel(int row) const
{
    return m_rows.at(size_t(row)).name;
}

QLineEdit *PropertyGridWidget::valueBox(int row) const
{
    return m_rows.at(size_t(row)).value;
}

QPushButton *PropertyGridWidget::rowButton(int row) const
{
    return m_rows.at(size_t(row)).button;
}

QLabel *PropertyGridWidget::swatch(Swatch which) const
{
    return m_swatches[size_t(which)];
}

void PropertyGridWidget::gridChanged(GridChange change, int row)
{
    switch (change) {
    case GridChange::ValueBox:
        showValue(row);
        break;
    case GridChange::Swatch:
        if (const auto which = rowSwatch(row))
            showSwatch(*which);
        break;
    case GridChange::Scroll:
        showScroll();
        break;
    }
}

QSize PropertyGridWidget::sizeHint() const
{
    return QSize(twipsToPixels(GridLayout::ViewportWidth), twipsToPixels(GridLayout::ViewportHeight));
}

void PropertyGridWidget::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    layOutColumns();
}

void PropertyGridWidget::layOutColumns()
{
    using namespace GridLayout;
    const int extra = std::max(0, width() - twipsToPixels(ViewportWidth));
    m_sheet->resize(twipsToPixels(SheetWidth) + extra, m_sheet->height());
    for (int row = 0; row < GridRowCount; ++row) {
        const Row &r = m_rows[size_t(row)];
        const double top = rowTop(row);
        r.value->setGeometry(twipsRect(ValueLeft, top, ValueWidth, RowHeight).adjusted(0, 0, extra, 0));
        r.button->setGeometry(twipsRect(ButtonLeft, top, ButtonWidth, RowHeight).translated(extra, 0));
    }
    m_scroll->setGeometry(twipsRect(SheetWidth, 0, ViewportWidth - SheetWidth, ViewportHeight).translated(extra, 0));
}

void PropertyGridWidget::showValue(int row)
{
    if (row < 0 || row >= GridRowCount)
        return;
    QLineEdit *box = m_rows[size_t(row)].value;
    const QString text = toQt(m_grid.valueBoxText(row));
    box->setText(text);
    box->setCursorPosition(0);
    // The whole value, also where the box cuts it, line breaks and all. As rich text, so that
    // an action such as "<ALERT> {text}" is shown as it stands rather than read as a tag.
    QString lines = text;
    lines.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    box->setToolTip(text.isEmpty() ? QString()
                                   : QStringLiteral("<p style='white-space:pre-wrap'>%1</p>").arg(lines.toHtmlEscaped()));
}

void PropertyGridWidget::showSwatch(Swatch which)
{
    // As the design surface shows the colour: a system colour resolves as the launch window's do.
    fillWith(m_swatches[size_t(which)], toQColor(m_grid.swatchColour(which), settings().systemColours));
}

void PropertyGridWidget::showScroll()
{
    const ScopedFlag showing(m_showing);
    m_scroll->setValue(-m_grid.scrollValue());
    m_sheet->move(0, twipsToPixels(m_grid.sheetTop()));
}

void PropertyGridWidget::openRow(int row)
{
    // The editors are modal, so a second session can only be asked for from inside the first
    // (a click that was already queued); it would interleave two undo steps. The session's step
    // is the editor's own: it opens and closes with it.
    if (m_editing)
        return;
    const ScopedFlag editing(m_editing);
    std::unique_ptr<PropertyEditor> editor = m_grid.openRowEditor(row);
    if (!editor)
        return;
    const std::unique_ptr<QDialog> dialog = createEditorDialog(*editor);
    if (dialog)
        dialog->exec();
}

std::unique_ptr<QDialog> PropertyGridWidget::createEditorDialog(PropertyEditor &editor)
{
    switch (editor.kind()) {
    case EditorKind::Text:
        return std::make_unique<TextEditorDialog>(static_cast<TextEditor &>(editor), this);
    case EditorKind::Choice:
        return std::make_unique<ChoiceEditorDialog>(static_cast<ChoiceEditor &>(editor), this);
    case EditorKind::Numeric:
        return std::make_unique<NumericEditorDialog>(static_cast<NumericEditor &>(editor), this);
    case EditorKind::Action:
    {
        auto dialog = std::make_unique<ActionEditorDialog>(static_cast<ActionEditor &>(editor), this);
        connect(dialog.get(), &ActionEditorDialog::helpRequested, this, &PropertyGridWidget::helpRequested);
        return dialog;
    }
    case EditorKind::Colour:
        break;
    }
    return nullptr;
}

bool PropertyGridWidget::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::FocusIn) {
        // Tab walks the rows' buttons; the row the focus reaches must be one the author sees.
        const auto reason = static_cast<QFocusEvent *>(event)->reason();
        for (int row = 0; row < GridRowCount; ++row) {
            if (watched == m_rows[size_t(row)].button
                && (reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason))
                m_grid.scrollRowIntoView(row);
        }
    }
    if (watched == m_scroll) {
        if (event->type() == QEvent::FocusIn) {
            if (m_focusTarget)
                m_focusTarget->setFocus(Qt::OtherFocusReason);
            else
                m_scroll->clearFocus();
        }
        return QWidget::eventFilter(watched, event);
    }
    const QVariant row = watched->property(RowProperty);
    if (row.isValid() && event->type() == QEvent::MouseButtonRelease) {
        const auto *mouse = static_cast<QMouseEvent *>(event);
        const auto *widget = static_cast<QWidget *>(watched);
        if (mouse->button() == Qt::LeftButton && widget->rect().contains(mouse->position().toPoint())) {
            openRow(row.toInt());
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void PropertyGridWidget::wheelEvent(QWheelEvent *event)
{
    QCoreApplication::sendEvent(m_scroll, event);
}

} // namespace bd
