#include "control_views.h"

#include "controls/classic_input.h"
#include "core/scoped_flag.h"
#include "controls/flat_button.h"
#include "delivery/settings.h"
#include "launcher/launch_window_access.h"
#include "platform/qt/qt_convert.h"

#include <QAccessibleWidget>
#include <QBuffer>
#include <QImageReader>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPixmap>
#include <QPointer>

#include <utility>

namespace bd {

namespace {

bool touches(std::string_view property, std::string_view name)
{
    return property.empty() || property == name;
}

bool touchesFont(std::string_view property)
{
    return property.empty() || property.substr(0, 4) == "Font";
}

QPixmap pixmapFor(const PicturePtr &picture)
{
    QPixmap pix;
    if (picture && picture->decoded)
        return QPixmap::fromImage(*static_cast<const QImage *>(picture->decoded.get()));
    if (picture && !picture->data.empty()) {
        QByteArray bytes = QByteArray::fromRawData(picture->data.data(), qsizetype(picture->data.size()));
        QBuffer buffer(&bytes);
        QImageReader reader(&buffer);
        hintImageFormat(reader, picture->sourcePath);
        QImage image = reader.read();
        if (image.isNull())
            image = QImage::fromData(bytes);
        pix = QPixmap::fromImage(std::move(image));
    }
    return pix;
}

// A list's items handed to its widget in one call, which inserts them as one block.
QStringList itemTexts(const Control &c)
{
    QStringList texts;
    texts.reserve(qsizetype(c.items().size()));
    for (const auto &item : c.items())
        texts.append(toQt(item));
    return texts;
}

void setColors(QWidget *w, const Control &c, QPalette::ColorRole back, QPalette::ColorRole fore)
{
    QPalette pal = w->palette();
    if (c.hasProperty("BackColor")) {
        pal.setColor(back, launchColor(c.integer("BackColor")));
        if (back == QPalette::Base)
            pal.setColor(QPalette::Button, launchColor(c.integer("BackColor")));
    }
    if (c.hasProperty("ForeColor")) {
        pal.setColor(fore, launchColor(c.integer("ForeColor")));
        if (fore == QPalette::Text)
            pal.setColor(QPalette::ButtonText, launchColor(c.integer("ForeColor")));
    }
    w->setPalette(pal);
}

// Labels, images, shapes and panels: painted by a plain widget of their own (the windowless
// ones kept beneath the windowed controls). A click anywhere on one is reported as the control's.
class PaintedView : public QWidget, public ControlView
{
public:
    PaintedView(Control &c, QWidget *parent, ControlEventSink *sink) : QWidget(parent), ControlView(c, sink) {}
    QWidget *widget() override { return this; }

protected:
    void syncOwn(std::string_view) override { update(); }
    void mousePressEvent(QMouseEvent *e) override { reportMouseDown(e); }
    void mouseReleaseEvent(QMouseEvent *e) override { reportRelease(e, rect()); }
    void mouseDoubleClickEvent(QMouseEvent *e) override { reportPressOfDoubleClick(e); }

    // Fills the control's back colour unless its back style is transparent.
    void paintBack(QPainter &p)
    {
        if (control().integer("BackStyle") == 1)
            p.fillRect(rect(), launchColor(control().integer("BackColor")));
    }
    // The one-pixel black border of a label or an image whose border style asks for it.
    void paintPlainBorder(QPainter &p)
    {
        if (control().integer("BorderStyle") == 1) {
            p.setPen(Qt::black);
            p.drawRect(rect().adjusted(0, 0, -1, -1));
        }
    }
};

// Labels and images take the focus from the Tab key when they run something (see syncAccess),
// show it with a frame, and run it from the keyboard.
class KeyClickView : public PaintedView
{
public:
    using PaintedView::PaintedView;

protected:
    void keyPressEvent(QKeyEvent *e) override
    {
        if (!clickByKey(e))
            QWidget::keyPressEvent(e);
    }
    void focusInEvent(QFocusEvent *) override { update(); }
    void focusOutEvent(QFocusEvent *) override { update(); }
};

class LabelView : public KeyClickView
{
public:
    using KeyClickView::KeyClickView;

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        paintBack(p);
        paintPlainBorder(p);
        const QString caption = toQt(control().text("Caption"));
        if (!caption.isEmpty())
            paintCaption(p, caption);
        if (hasFocus())
            paintFocusFrame(p, rect());
    }
    void paintCaption(QPainter &p, const QString &caption)
    {
        const Control &c = control();
        // The widget's font is the control's: the view keeps them equal.
        p.setFont(font());
        p.setPen(isEnabled() ? launchColor(c.integer("ForeColor")) : palette().color(QPalette::Disabled, QPalette::WindowText));
        int flags = Qt::AlignTop;
        switch (c.integer("Alignment")) {
        case 1: flags |= Qt::AlignRight; break;
        case 2: flags |= Qt::AlignHCenter; break;
        default: flags |= Qt::AlignLeft; break;
        }
        // An auto-sized label without word wrap keeps to one line; every other label wraps at
        // its width, as the classic toolkit's labels do.
        if (!(c.boolean("AutoSize") && !c.boolean("WordWrap")))
            flags |= Qt::TextWordWrap;
        flags |= c.boolean("UseMnemonic") ? Qt::TextShowMnemonic : 0;
        const int inset = c.integer("BorderStyle") == 1 ? 1 : 0;
        // drawText takes the caption as plain text: no markup is ever interpreted.
        p.drawText(rect().adjusted(inset, inset, -inset, -inset), flags, caption);
    }
};

class ImageView : public KeyClickView
{
public:
    using KeyClickView::KeyClickView;

protected:
    void syncOwn(std::string_view property) override
    {
        if (touches(property, "Picture")) {
            const PicturePtr pic = control().get("Picture").picture();
            if (pic != m_source) {
                m_source = pic;
                m_pixmap = QPixmap();
            }
        }
        update();
    }
    void paintEvent(QPaintEvent *) override
    {
        // Decoded when first seen: an image in a closed panel is never decoded.
        if (m_source && m_pixmap.isNull())
            m_pixmap = pixmapFor(m_source);
        QPainter p(this);
        if (!m_pixmap.isNull()) {
            p.setRenderHint(QPainter::SmoothPixmapTransform);
            if (control().boolean("Stretch"))
                p.drawPixmap(rect(), m_pixmap);
            else
                p.drawPixmap(0, 0, m_pixmap);
        }
        paintPlainBorder(p);
        if (hasFocus())
            paintFocusFrame(p, rect());
    }

private:
    PicturePtr m_source;
    QPixmap m_pixmap;
};

// A shape lets the mouse through to what lies beneath it.
class ShapeView : public PaintedView
{
public:
    ShapeView(Control &c, QWidget *parent, ControlEventSink *sink) : PaintedView(c, parent, sink)
    {
        setAttribute(Qt::WA_TransparentForMouseEvents);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        const Control &c = control();
        QPainter p(this);
        paintBack(p);
        if (const int style = c.integer("BorderStyle"); style != 0) {
            const int w = std::max(1, c.integer("BorderWidth"));
            QPen pen(launchColor(c.integer("BorderColor")), w);
            pen.setJoinStyle(Qt::MiterJoin);
            // Dashed and dotted borders (the selection frame is dotted) exist only one pixel wide;
            // wider borders are drawn solid, as the classic shape draws them.
            static constexpr Qt::PenStyle Dashed[] = {Qt::DashLine, Qt::DotLine, Qt::DashDotLine, Qt::DashDotDotLine};
            if (w == 1 && style >= 2 && style <= 5)
                pen.setStyle(Dashed[style - 2]);
            p.setPen(pen);
            p.drawRect(QRectF(rect()).adjusted(w / 2.0, w / 2.0, -w / 2.0, -w / 2.0));
        }
    }
};

class PanelView : public PaintedView
{
public:
    using PaintedView::PaintedView;

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        paintContainer(p, control(), rect());
    }
};

class FlatButtonView : public FlatButton, public ControlView
{
public:
    FlatButtonView(Control &c, QWidget *parent, ControlEventSink *sink) : FlatButton(parent), ControlView(c, sink)
    {
        connect(this, &FlatButton::clicked, this, [this] { reportClick(); });
        connect(this, &FlatButton::doubleClicked, this, [this] { reportDoubleClick(); });
        connect(this, &FlatButton::mouseDown, this, [this](int button, int shift, int x, int y) {
            if (this->sink())
                this->sink()->controlMouseDown(control(), button, shift, x, y);
        });
    }
    QWidget *widget() override { return this; }

protected:
    void keyPressEvent(QKeyEvent *e) override
    {
        const QPointer<QWidget> alive(this);
        FlatButton::keyPressEvent(e);
        if (alive)
            clickByKey(e);
    }
    void paintEvent(QPaintEvent *e) override
    {
        FlatButton::paintEvent(e);
        if (hasFocus()) {
            QPainter p(this);
            paintFocusFrame(p, rect().adjusted(3, 3, -3, -3));
        }
    }
    void syncOwn(std::string_view property) override
    {
        const Control &c = control();
        if (touches(property, "Caption"))
            setCaption(toQt(c.text("Caption")));
        if (touches(property, "Tag"))
            setTagText(toQt(c.text("Tag")));
        if (property.empty()) {
            // A new widget shows what every change made, not only their last values: the
            // caption centred in the font it had when it was last centred, then the font
            // attributes changed since, which leave it in its place.
            const FontValues then = c.captionCentredIn();
            const FontValues now = c.fontValues();
            setCaptionFont(fontFor(then));
            const QFont font = fontFor(c);
            if (now.name != then.name)
                setFontName(font.family());
            if (now.size != then.size)
                setFontSize(now.size);
            if (now.bold != then.bold)
                setFontBold(now.bold);
            if (now.italic != then.italic)
                setFontItalic(now.italic);
            if (now.underline != then.underline)
                setFontUnderline(now.underline);
            if (now.strikethru != then.strikethru)
                setFontStrikethru(now.strikethru);
            setState(c.restingState());
            setState(c.integer("State"));
            return;
        }
        if (property == "State") {
            setState(c.integer("State"));
        } else if (property == "FontName") {
            setFontName(fontFor(c).family());
        } else if (property == "FontSize") {
            setFontSize(c.number("FontSize"));
        } else if (property == "FontBold") {
            setFontBold(c.boolean("FontBold"));
        } else if (property == "FontItalic") {
            setFontItalic(c.boolean("FontItalic"));
        } else if (property == "FontUnderline") {
            setFontUnderline(c.boolean("FontUnderline"));
        } else if (property == "FontStrikethru") {
            setFontStrikethru(c.boolean("FontStrikethru"));
        }
    }
};

class CommandButtonView : public QPushButton, public ControlView
{
public:
    CommandButtonView(Control &c, QWidget *parent, ControlEventSink *sink) : QPushButton(parent), ControlView(c, sink)
    {
        connect(this, &QPushButton::clicked, this, [this] { reportClick(); });
    }
    QWidget *widget() override { return this; }

protected:
    void syncOwn(std::string_view property) override
    {
        if (touches(property, "Caption"))
            setText(toQt(control().text("Caption")));
    }
};

// What check boxes and option buttons show alike: the caption, the colours and the side the
// box stands on.
void syncButtonLook(QAbstractButton *button, const Control &c, std::string_view property)
{
    if (touches(property, "Caption"))
        button->setText(toQt(c.text("Caption")));
    if (touches(property, "BackColor") || touches(property, "ForeColor"))
        setColors(button, c, QPalette::Window, QPalette::WindowText);
    if (touches(property, "Alignment"))
        button->setLayoutDirection(c.integer("Alignment") == 1 ? Qt::RightToLeft : Qt::LeftToRight);
}

class CheckBoxView : public QCheckBox, public ControlView
{
public:
    CheckBoxView(Control &c, QWidget *parent, ControlEventSink *sink) : QCheckBox(parent), ControlView(c, sink)
    {
        setAutoFillBackground(true);
        connect(this, &QCheckBox::clicked, this, [this] {
            if (takesInput())
                writeBack("Value", Value(int32_t(checkState() == Qt::Checked ? 1 : 0)));
            reportClick();
        });
    }
    QWidget *widget() override { return this; }

protected:
    // A click ticks an unticked or greyed box and clears a ticked one.
    void nextCheckState() override
    {
        if (takesInput())
            setCheckState(checkState() == Qt::Checked ? Qt::Unchecked : Qt::Checked);
    }
    void syncOwn(std::string_view property) override
    {
        const Control &c = control();
        syncButtonLook(this, c, property);
        if (touches(property, "Value")) {
            const int v = c.integer("Value");
            setCheckState(v == 1 ? Qt::Checked : v == 2 ? Qt::PartiallyChecked : Qt::Unchecked);
        }
    }
};

class OptionView : public QRadioButton, public ControlView
{
public:
    OptionView(Control &c, QWidget *parent, ControlEventSink *sink) : QRadioButton(parent), ControlView(c, sink)
    {
        // The model keeps option buttons exclusive per container.
        setAutoExclusive(false);
        setAutoFillBackground(true);
        connect(this, &QRadioButton::clicked, this, [this] {
            if (takesInput())
                writeBack("Value", Value(true));
            reportClick();
        });
    }
    QWidget *widget() override { return this; }

protected:
    void nextCheckState() override
    {
        if (takesInput())
            setChecked(true);
    }
    void syncOwn(std::string_view property) override
    {
        const Control &c = control();
        syncButtonLook(this, c, property);
        if (touches(property, "Value"))
            setChecked(c.boolean("Value"));
    }
};

// A list control's items as a Qt item model: the view reads the control's own items, so a list
// of any length costs its widget nothing until rows are painted, and each change of the items is
// one reset, however many items it moved. Texts are converted only for the rows on screen.
class ControlItemsModel : public QAbstractListModel
{
public:
    ControlItemsModel(const Control &c, QObject *parent)
        : QAbstractListModel(parent), m_control(c), m_rows(int(c.items().size()))
    {
    }

    int rowCount(const QModelIndex &parent) const override { return parent.isValid() ? 0 : m_rows; }
    QVariant data(const QModelIndex &index, int role) const override
    {
        const auto &items = m_control.items();
        if (!index.isValid() || index.row() >= m_rows || size_t(index.row()) >= items.size())
            return {};
        if (role == Qt::DisplayRole)
            return toQt(items[size_t(index.row())]);
        return {};
    }
    // The control's items have changed: the view forgets every row and asks again.
    void itemsReplaced()
    {
        beginResetModel();
        m_rows = int(m_control.items().size());
        endResetModel();
    }

private:
    const Control &m_control;
    int m_rows; // what the view has been told, until the next reset
};

class ListView : public QListView, public ControlView
{
public:
    ListView(Control &c, QWidget *parent, ControlEventSink *sink)
        : QListView(parent), ControlView(c, sink), m_items(new ControlItemsModel(c, this))
    {
        // Every entry is one line of the list's one font: with uniform sizes the view lays out a
        // list of any length without measuring each entry.
        setUniformItemSizes(true);
        setSelectionMode(QAbstractItemView::SingleSelection);
        setEditTriggers(QAbstractItemView::NoEditTriggers);
        setModel(m_items);
        // Moving the position, by the mouse or the keys, is the list's Click, which the model
        // announces; only a click on the entry already chosen is reported from here.
        connect(selectionModel(), &QItemSelectionModel::currentRowChanged, this,
                [this](const QModelIndex &current) {
                    if (!updating())
                        writeBack("ListIndex", Value(int32_t(current.isValid() ? current.row() : -1)));
                });
        connect(this, &QAbstractItemView::clicked, this, [this] {
            if (!m_pressMoved)
                reportClick();
        });
    }
    QWidget *widget() override { return this; }

protected:
    void mousePressEvent(QMouseEvent *e) override
    {
        const int before = currentIndex().row();
        QListView::mousePressEvent(e);
        m_pressMoved = currentIndex().row() != before;
    }
    void mouseDoubleClickEvent(QMouseEvent *e) override
    {
        // The release after a double-click is no second click (a press on another entry, which
        // the base class makes of it, decides for itself).
        m_pressMoved = true;
        QListView::mouseDoubleClickEvent(e);
    }
    void syncOwn(std::string_view property) override
    {
        const Control &c = control();
        if (touches(property, "List"))
            m_items->itemsReplaced();
        if (touches(property, "List") || touches(property, "ListIndex")) {
            // A position outside the items gives an invalid index: nothing chosen.
            selectionModel()->setCurrentIndex(m_items->index(c.integer("ListIndex"), 0),
                                              QItemSelectionModel::ClearAndSelect);
        }
        if (touches(property, "BackColor") || touches(property, "ForeColor"))
            setColors(this, c, QPalette::Base, QPalette::Text);
    }

private:
    ControlItemsModel *m_items;
    bool m_pressMoved = false;
};

class ComboView : public QComboBox, public ControlView
{
public:
    void discardTyping()
    {
        setEditable(false);
        sync({});
    }

    ComboView(Control &c, QWidget *parent, ControlEventSink *sink) : QComboBox(parent), ControlView(c, sink)
    {
        setEditable(c.integer("Style") == 0);
        setInsertPolicy(QComboBox::NoInsert);
        // A pick that moves the position is the list's Click, which the model announces; a
        // pick of the entry already chosen is reported from here.
        connect(this, &QComboBox::activated, this, [this](int index) {
            if (!writeBack("ListIndex", Value(int32_t(index))))
                reportClick();
        });
        if (isEditable()) {
            connect(this, &QComboBox::editTextChanged, this, [this](const QString &text) {
                if (!updating())
                    writeBack("Text", Value(fromQt(text)));
            });
        }
    }
    QWidget *widget() override { return this; }

protected:
    void syncOwn(std::string_view property) override
    {
        const Control &c = control();
        if (touches(property, "List")) {
            clear();
            addItems(itemTexts(c));
        }
        if (touches(property, "List") || touches(property, "ListIndex") || touches(property, "Text")) {
            setCurrentIndex(c.integer("ListIndex"));
            if (isEditable())
                setEditText(toQt(c.text("Text")));
            else
                setPlaceholderText(toQt(c.text("Text")));
        }
        if (touches(property, "BackColor") || touches(property, "ForeColor")) {
            setColors(this, c, QPalette::Base, QPalette::Text);
            // Before a pick a pick-only drop-down shows its Text as Qt's placeholder, which Qt
            // dims; the classic list shows that text in its own colours.
            QPalette pal = palette();
            pal.setColor(QPalette::PlaceholderText, launchColor(c.integer("ForeColor")));
            setPalette(pal);
            if (lineEdit())
                setColors(lineEdit(), c, QPalette::Base, QPalette::Text);
        }
        if (touchesFont(property) && lineEdit())
            lineEdit()->setFont(fontFor(c));
    }
};

class TextView : public QPlainTextEdit, public ControlView
{
public:
    TextView(Control &c, QWidget *parent, ControlEventSink *sink) : QPlainTextEdit(parent), ControlView(c, sink)
    {
        if (!c.boolean("MultiLine"))
            setLineWrapMode(QPlainTextEdit::NoWrap);
        connect(this, &QPlainTextEdit::textChanged, this, [this] {
            if (!updating())
                writeBack("Text", Value(fromQt(toPlainText())));
        });
    }
    QWidget *widget() override { return this; }

protected:
    void syncOwn(std::string_view property) override
    {
        const Control &c = control();
        if (touches(property, "Text") && fromQt(toPlainText()) != c.text("Text"))
            setPlainText(toQt(c.text("Text")));
        if (touches(property, "Locked"))
            setReadOnly(c.boolean("Locked"));
        if (touches(property, "BackColor") || touches(property, "ForeColor"))
            setColors(this, c, QPalette::Base, QPalette::Text);
    }
};

QAccessible::Role qtRole(AccessRole role)
{
    switch (role) {
    case AccessRole::Window: return QAccessible::Window;
    case AccessRole::Button: return QAccessible::PushButton;
    case AccessRole::Link: return QAccessible::Link;
    case AccessRole::CheckBox: return QAccessible::CheckBox;
    case AccessRole::RadioButton: return QAccessible::RadioButton;
    case AccessRole::List: return QAccessible::List;
    case AccessRole::ComboBox: return QAccessible::ComboBox;
    case AccessRole::Text: return QAccessible::StaticText;
    case AccessRole::Graphic: return QAccessible::Graphic;
    case AccessRole::Group: return QAccessible::Grouping;
    case AccessRole::TextBox: return QAccessible::EditableText;
    case AccessRole::Decoration: break;
    }
    return QAccessible::Client; // a filler: screen readers pass over it
}

// Labels, images, panels and flat buttons draw themselves, so Qt cannot tell what they are.
class ControlAccessible : public QAccessibleWidget
{
public:
    ControlAccessible(QWidget *widget, ControlView &view) : QAccessibleWidget(widget), m_view(view) {}

    QAccessible::Role role() const override { return qtRole(accessInfo(m_view.control()).role); }
    QStringList actionNames() const override
    {
        QStringList names = QAccessibleWidget::actionNames();
        if (runsSomethingOnClick(m_view.control()))
            names.prepend(pressAction());
        return names;
    }
    void doAction(const QString &action) override
    {
        if (action == pressAction() && runsSomethingOnClick(m_view.control())) {
            m_view.clickFromKeyboard();
            return;
        }
        QAccessibleWidget::doAction(action);
    }

private:
    ControlView &m_view;
};

} // namespace

QAccessibleInterface *controlAccessible(const QString &, QObject *object)
{
    auto *widget = qobject_cast<QWidget *>(object);
    auto *view = dynamic_cast<ControlView *>(object);
    if (!widget || !view)
        return nullptr;
    // The standard widgets keep Qt's own description (checked state, list entries, ...).
    if (!dynamic_cast<LabelView *>(object) && !dynamic_cast<ImageView *>(object) && !dynamic_cast<PanelView *>(object)
        && !dynamic_cast<FlatButtonView *>(object) && !dynamic_cast<ShapeView *>(object))
        return nullptr;
    return new ControlAccessible(widget, *view);
}

void paintFocusFrame(QPainter &painter, const QRect &rect)
{
    const QRect frame = rect.adjusted(0, 0, -1, -1);
    painter.save();
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(Qt::white, 1));
    painter.drawRect(frame);
    painter.setPen(QPen(Qt::black, 1, Qt::DotLine));
    painter.drawRect(frame);
    painter.restore();
}

QColor launchColor(int32_t color)
{
    return toQColor(color, settings().systemColours);
}

void ControlView::sync(std::string_view property)
{
    QWidget *w = widget();
    const Control &c = m_control;
    const ScopedFlag guard(m_updating);
    if (property.empty() || property == "Left" || property == "Top" || property == "Width" || property == "Height") {
        w->setGeometry(twipsToPixels(c.number("Left")), twipsToPixels(c.number("Top")),
                       std::max(0, twipsToPixels(c.number("Width"))), std::max(0, twipsToPixels(c.number("Height"))));
    }
    if (touches(property, "Visible"))
        w->setVisible(c.get("Visible").isEmpty() ? true : c.boolean("Visible"));
    if (touches(property, "Enabled") && c.hasProperty("Enabled"))
        w->setEnabled(c.boolean("Enabled"));
    if (touchesFont(property) && c.hasProperty("FontName") && c.kind() != ControlKind::FlatButton) {
        // Most controls share the window's font; setting an equal font still costs a resolve
        // and a propagation per widget, so only a different one is set.
        const QFont font = fontFor(c);
        if (w->font() != font)
            w->setFont(font);
    }
    if (touches(property, "ToolTipText"))
        w->setToolTip(toQt(c.text("ToolTipText")));
    if (touches(property, "Caption") || touches(property, "Tag") || touches(property, "ToolTipText")
        || touchesFont(property) || touches(property, "UseMnemonic"))
        syncAccess();
    if ((touches(property, "MousePointer") || touches(property, "MouseIcon")) && c.hasProperty("MousePointer")) {
        if (c.integer("MousePointer") == 0)
            w->unsetCursor();
        else
            w->setCursor(cursorFor(c));
    }
    syncOwn(property);
}

void ControlView::syncAccess()
{
    QWidget *w = widget();
    const AccessInfo info = accessInfo(m_control);
    const QString name = toQt(info.name);
    const QString description = toQt(info.description);
    if (w->accessibleName() != name)
        w->setAccessibleName(name);
    if (w->accessibleDescription() != description)
        w->setAccessibleDescription(description);
    // Labels and images take no focus on the classic toolkit; those that run something take it
    // from the Tab key here, so a student without a mouse reaches them. A click still does not
    // move the focus.
    if (m_control.kind() == ControlKind::Label || m_control.kind() == ControlKind::Image) {
        const Qt::FocusPolicy policy = runsSomethingOnClick(m_control) ? Qt::TabFocus : Qt::NoFocus;
        if (w->focusPolicy() != policy)
            w->setFocusPolicy(policy);
    }
}

bool ControlView::clickByKey(QKeyEvent *event)
{
    const int key = event->key();
    if (event->isAutoRepeat() || (event->modifiers() & ~Qt::KeypadModifier)
        || (key != Qt::Key_Return && key != Qt::Key_Enter && key != Qt::Key_Space))
        return false;
    if (!runsSomethingOnClick(m_control))
        return false;
    event->accept();
    reportKeyClick();
    return true;
}

void ControlView::reportMouseDown(QMouseEvent *event)
{
    if (m_sink) {
        m_sink->controlMouseDown(m_control, classicButton(event->button()), classicShift(event->modifiers()),
                                 int(event->position().x()), int(event->position().y()));
    }
}

void ControlView::reportPressOfDoubleClick(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton) {
        reportMouseDown(event);
        return;
    }
    m_releaseEndsDoubleClick = true;
    reportDoubleClick();
}

void ControlView::reportRelease(QMouseEvent *event, const QRect &area)
{
    if (event->button() != Qt::LeftButton)
        return;
    if (std::exchange(m_releaseEndsDoubleClick, false))
        return;
    if (area.contains(event->position().toPoint()))
        reportClick();
}

bool ControlView::writeBack(std::string_view property, const Value &value)
{
    if (m_updating)
        return false;
    const ScopedFlag guard(m_updating);
    const Value before = m_control.get(property);
    (void)m_control.setValue(property, value);
    return !(m_control.get(property) == before);
}

void discardTyping(ControlView *view)
{
    if (auto *combo = dynamic_cast<ComboView *>(view))
        combo->discardTyping();
}

void paintContainer(QPainter &painter, const Control &control, const QRect &rect)
{
    painter.fillRect(rect, launchColor(control.integer("BackColor")));
    const PicturePtr pic = control.get("Picture").picture();
    if (pic) {
        const QPixmap pix = pixmapFor(pic);
        painter.drawPixmap(0, 0, pix);
    }
    if (control.integer("BorderStyle") == 1 && !control.isWindow()) {
        painter.setPen(QColor(128, 128, 128));
        painter.drawRect(rect.adjusted(0, 0, -1, -1));
    }
}

ControlView *createControlView(Control &control, QWidget *parent, ControlEventSink *sink)
{
    ControlView *view = nullptr;
    switch (control.kind()) {
    case ControlKind::Label: view = new LabelView(control, parent, sink); break;
    case ControlKind::Image: view = new ImageView(control, parent, sink); break;
    case ControlKind::Shape: view = new ShapeView(control, parent, sink); break;
    case ControlKind::PictureBox: view = new PanelView(control, parent, sink); break;
    case ControlKind::FlatButton: view = new FlatButtonView(control, parent, sink); break;
    case ControlKind::CommandButton: view = new CommandButtonView(control, parent, sink); break;
    case ControlKind::CheckBox: view = new CheckBoxView(control, parent, sink); break;
    case ControlKind::OptionButton: view = new OptionView(control, parent, sink); break;
    case ControlKind::ListBox:
    case ControlKind::FileListBox: view = new ListView(control, parent, sink); break;
    case ControlKind::ComboBox: view = new ComboView(control, parent, sink); break;
    case ControlKind::TextBox: view = new TextView(control, parent, sink); break;
    case ControlKind::Timer:
    case ControlKind::Window: return nullptr;
    }
    view->widget()->setObjectName(QString::fromStdString(control.name()));
    view->sync({});
    return view;
}

} // namespace bd
