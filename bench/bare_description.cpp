/*
 * Turns windows into tab-separated text, one line per item, and rebuilds them as plain Qt widgets.
 * There are two formats. describeLaunchWindow writes "font-file", "window" and "control" lines
 * from a Form and its LaunchWindowWidget, and buildBareWindow reads them. describeWindow walks any
 * QWidget tree into "toplevel" and "widget" lines, which buildBareGenericWindow reads. Every text
 * field is percent-encoded and list items are joined with the 0x1f character. Both readers find a
 * line's parent among the widgets already made, falling back to the window, so a parent's line
 * must come before its children's.
 */
#include "bare_description.h"

#include "launcher/launch_window_template.h"
#include "platform/qt/qt_convert.h"
#include "views/launch_window_widget.h"

#include <QAbstractItemView>
#include <QCheckBox>
#include <QComboBox>
#include <QFontDatabase>
#include <QFontInfo>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QTabBar>
#include <QTextEdit>

#include <set>

namespace bd::bench {

namespace {

QByteArray escape(const QString &text)
{
    // Percent-encoding turns tab, newline and 0x1f into %XX, so no text can split a line or a
    // field; only the listed punctuation stays as it is. Text outside ASCII goes through its UTF-8
    // bytes.
    return text.toUtf8().toPercentEncoding(QByteArray(" /:.#()!?,'&-+"));
}

QByteArray colourName(const QColor &c)
{
    // HexArgb gives "#AARRGGBB" with the alpha kept, a form the readers parse back through
    // QColor(QString).
    return c.name(QColor::HexArgb).toLatin1();
}

const char *bareKind(ControlKind kind)
{
    // Several kinds share one bare kind: ListBox and FileListBox both become "list". Every kind
    // not named falls to "text", which buildBareWindow makes as a QPlainTextEdit.
    switch (kind) {
    case ControlKind::Label: return "label";
    case ControlKind::Image: return "image";
    case ControlKind::Shape: return "shape";
    case ControlKind::PictureBox: return "panel";
    case ControlKind::FlatButton: return "flat";
    case ControlKind::CommandButton: return "button";
    case ControlKind::CheckBox: return "check";
    case ControlKind::OptionButton: return "option";
    case ControlKind::ListBox:
    case ControlKind::FileListBox: return "list";
    case ControlKind::ComboBox: return "combo";
    default: return "text";
    }
}

QByteArray pictureOf(const Control &c)
{
    // With no Picture the field is empty, and the reader's backdrop step then adds nothing.
    const PicturePtr pic = c.get("Picture").picture();
    return pic ? escape(pathToQt(pic->sourcePath)) : QByteArray();
}

} // namespace

QByteArray describeLaunchWindow(const Form &form, const LaunchWindowWidget &window)
{
    QByteArray out;
    // Font files come first so that buildBareWindow registers them with QFontDatabase before any
    // control line names a family.
    for (const QString &file : classicFontFiles())
        out += "font-file\t" + escape(file) + "\n";
    const Control &w = form.window();
    // Six fields (tag, width, height, title, back colour, picture), matching the reader's f.size()
    // >= 6 check.
    out += "window\t" + QByteArray::number(window.width()) + "\t" + QByteArray::number(window.height()) + "\t"
           + escape(window.windowTitle()) + "\t" + colourName(toQColor(w.integer("BackColor"))) + "\t"
           + pictureOf(w) + "\n";

    // Containers before what they hold; within a container back to front, so that the control
    // listed first lies on top, as in the launcher.
    std::set<const Control *> written;
    // Passes repeat while one of them deferred a control whose container was not yet written. For
    // example, a label inside a panel that comes later in the reverse walk is skipped in pass one
    // and written in pass two, after the panel.
    bool more = true;
    while (more) {
        more = false;
        for (auto it = form.controls().rbegin(); it != form.controls().rend(); ++it) {
            const Control &c = **it;
            // The window control is covered by the window line. The written set also keeps a later
            // pass from writing a control twice.
            if (c.isWindow() || written.count(&c))
                continue;
            // Controls are matched to widgets by object name. A control with no such child widget
            // gets no line.
            QWidget *widget = window.findChild<QWidget *>(QString::fromStdString(c.name()));
            if (!widget)
                continue;
            if (c.container() && !written.count(c.container())) {
                more = true;
                continue;
            }
            written.insert(&c);
            // QFontInfo reports the family the font actually resolved to, and that family is
            // written, so the bare window asks for what the launch window got.
            const QFont font = fontFor(c);
            const QFontInfo info(font);
            QByteArray items;
            // Each item is escaped before joining, so any 0x1f inside an item is encoded and the
            // reader's split on 0x1f stays exact.
            for (const auto &item : c.items())
                items += (items.isEmpty() ? "" : "\x1f") + escape(toQt(item));
            // A control without a BackStyle property counts as opaque; with one, only the value 1
            // does.
            const bool opaque = !c.hasProperty("BackStyle") || c.integer("BackStyle") == 1;
            // A child's geometry is relative to its parent widget. The reader makes the widget
            // under the same parent, so the coordinates carry over unchanged.
            const QRect g = widget->geometry();
            // 22 fields in all. The size is "px" plus the pixel size when the font was set in
            // pixels (pixelSize() is -1 otherwise), else the point size, e.g. "px13" or "8.25". A
            // Caption property wins over Text.
            out += "control\t" + escape(QString::fromStdString(c.name())) + "\t" + bareKind(c.kind()) + "\t"
                   + (c.container() ? escape(QString::fromStdString(c.container()->name())) : QByteArray()) + "\t"
                   + QByteArray::number(g.x()) + "\t" + QByteArray::number(g.y()) + "\t"
                   + QByteArray::number(g.width()) + "\t" + QByteArray::number(g.height()) + "\t"
                   + (widget->isHidden() ? "0" : "1") + "\t" + escape(info.family()) + "\t"
                   + (font.pixelSize() > 0 ? "px" + QByteArray::number(font.pixelSize())
                                           : QByteArray::number(font.pointSizeF())) + "\t" + (font.bold() ? "1" : "0") + "\t"
                   + (font.italic() ? "1" : "0") + "\t" + (font.underline() ? "1" : "0") + "\t"
                   + (font.strikeOut() ? "1" : "0") + "\t" + colourName(toQColor(c.integer("ForeColor"))) + "\t"
                   + colourName(toQColor(c.integer("BackColor"))) + "\t" + (opaque ? "1" : "0") + "\t"
                   + pictureOf(c) + "\t" + (c.boolean("Stretch") ? "1" : "0") + "\t"
                   + escape(toQt(c.hasProperty("Caption") ? c.text("Caption") : c.text("Text"))) + "\t" + items
                   + "\n";
        }
    }
    return out;
}

namespace {

QString unescape(const QByteArray &field)
{
    // The inverse of escape: percent codes back to bytes, then UTF-8 to QString.
    return QString::fromUtf8(QByteArray::fromPercentEncoding(field));
}

void setColours(QWidget *w, const QColor &fore, const QColor &back, bool fill)
{
    // All three text roles take the fore colour so that labels, edits and buttons all follow it.
    // With fill false the Window colour is not painted and the parent shows through, as for a
    // transparent BackStyle.
    QPalette pal = w->palette();
    pal.setColor(QPalette::WindowText, fore);
    pal.setColor(QPalette::Text, fore);
    pal.setColor(QPalette::ButtonText, fore);
    pal.setColor(QPalette::Window, back);
    pal.setColor(QPalette::Base, back);
    pal.setColor(QPalette::Button, back);
    w->setPalette(pal);
    w->setAutoFillBackground(fill);
}

// A picture under a container's controls, as the window and panels draw theirs.
void addBackdrop(QWidget *container, const QString &picture)
{
    if (picture.isEmpty())
        return;
    // The label sizes itself to the pixmap at (0,0), unscaled. lower() puts it beneath any
    // siblings already made, and widgets made later stack above it anyway.
    auto *backdrop = new QLabel(container);
    backdrop->setPixmap(QPixmap(picture));
    backdrop->adjustSize();
    backdrop->lower();
}

} // namespace

QHash<QString, QWidget *> buildBareWindow(QWidget *window, const QByteArray &description)
{
    QHash<QString, QWidget *> made;
    // Lines that are too short or have an unknown tag are skipped, including the empty piece after
    // the final newline.
    for (const QByteArray &line : description.split('\n')) {
        const QList<QByteArray> f = line.split('\t');
        if (f.size() >= 2 && f[0] == "font-file") {
            QFontDatabase::addApplicationFont(unescape(f[1]));
        } else if (f.size() >= 6 && f[0] == "window") {
            // A fixed size, so the bare window cannot be resized away from the launch window's
            // size.
            window->setFixedSize(f[1].toInt(), f[2].toInt());
            window->setWindowTitle(unescape(f[3]));
            // The window's text colour is always black; only its background comes from the
            // description.
            setColours(window, Qt::black, QColor(QString::fromLatin1(f[4])), true);
            addBackdrop(window, unescape(f[5]));
        } else if (f.size() >= 21 && f[0] == "control") {
            // control name kind parent x y w h visible family size bold italic underline strike
            //         fore back opaque picture stretch caption items
            const QByteArray kind = f[2];
            // An empty parent field, or a name not made yet, puts the control straight on the
            // window.
            QWidget *parent = made.value(unescape(f[3]), window);
            const QString caption = unescape(f[20]);
            const QColor fore(QString::fromLatin1(f[15])), back(QString::fromLatin1(f[16]));
            const bool opaque = f[17] == "1";
            const QString picture = unescape(f[18]);
            QWidget *w = nullptr;
            if (kind == "label") {
                auto *label = new QLabel(caption, parent);
                // Word wrap with top-left alignment lets a caption run over several lines inside
                // its rectangle.
                label->setWordWrap(true);
                label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
                w = label;
            } else if (kind == "image") {
                auto *image = new QLabel(parent);
                image->setPixmap(QPixmap(picture));
                // Field 19 is the Stretch flag: "1" scales the pixmap to the label's size,
                // otherwise it is drawn at natural size from the top left.
                image->setScaledContents(f[19] == "1");
                image->setAlignment(Qt::AlignLeft | Qt::AlignTop);
                w = image;
            } else if (kind == "shape") {
                auto *shape = new QFrame(parent);
                shape->setFrameShape(QFrame::Box);
                w = shape;
            } else if (kind == "panel") {
                auto *panel = new QFrame(parent);
                panel->setFrameShape(QFrame::Box);
                addBackdrop(panel, picture);
                w = panel;
            } else if (kind == "flat" || kind == "button") {
                auto *button = new QPushButton(caption, parent);
                button->setFlat(kind == "flat");
                w = button;
            } else if (kind == "check") {
                w = new QCheckBox(caption, parent);
            } else if (kind == "option") {
                w = new QRadioButton(caption, parent);
            } else if (kind == "list" || kind == "combo") {
                QStringList items;
                // A line split into exactly 21 fields has no items field. Empty pieces are dropped
                // because splitting an empty field yields one empty element, which would otherwise
                // add a blank row.
                for (const QByteArray &item : f.size() > 21 ? f[21].split('\x1f') : QList<QByteArray>())
                    if (!item.isEmpty())
                        items << unescape(item);
                if (kind == "list") {
                    auto *list = new QListWidget(parent);
                    list->addItems(items);
                    w = list;
                } else {
                    auto *combo = new QComboBox(parent);
                    combo->addItems(items);
                    w = combo;
                }
            } else {
                w = new QPlainTextEdit(caption, parent);
            }
            // The family is set first, then the size in whichever unit the writer used: "px13"
            // gives setPixelSize(13), "8.25" gives setPointSizeF(8.25).
            QFont font(unescape(f[9]));
            if (f[10].startsWith("px"))
                font.setPixelSize(f[10].mid(2).toInt());
            else
                font.setPointSizeF(f[10].toDouble());
            font.setBold(f[11] == "1");
            font.setItalic(f[12] == "1");
            font.setUnderline(f[13] == "1");
            font.setStrikeOut(f[14] == "1");
            w->setFont(font);
            setColours(w, fore, back, opaque);
            w->setGeometry(f[4].toInt(), f[5].toInt(), f[6].toInt(), f[7].toInt());
            // "1" means the widget was not explicitly hidden. A child set visible under a window
            // not yet shown appears when that window is shown.
            w->setVisible(f[8] == "1");
            // A later control with the same name replaces the earlier one in the returned hash.
            made.insert(unescape(f[1]), w);
        }
    }
    return made;
}

namespace {

// The standard class a widget is, nearest first; the widgets that make their own insides (a
// combo box's line edit, a list's scroll bars) are made whole, everything else is a container
// whose children are described one by one.
QByteArray genericKind(const QWidget *w)
{
    // Order matters because the tests go by inheritance. QCheckBox and QRadioButton are
    // QAbstractButtons, so they are tested before it. QLabel and the item views are QFrames, so
    // they come before the frame test. A checkbox therefore stops here and never reaches the
    // button test.
    if (qobject_cast<const QCheckBox *>(w))
        return "check";
    if (qobject_cast<const QRadioButton *>(w))
        return "option";
    if (qobject_cast<const QAbstractButton *>(w))
        return "button";
    if (qobject_cast<const QComboBox *>(w))
        return "combo";
    if (qobject_cast<const QLineEdit *>(w))
        return "line";
    if (qobject_cast<const QPlainTextEdit *>(w) || qobject_cast<const QTextEdit *>(w))
        return "text";
    if (qobject_cast<const QAbstractItemView *>(w))
        return "list";
    if (qobject_cast<const QScrollBar *>(w))
        return "scroll";
    if (qobject_cast<const QTabBar *>(w))
        return "tabs";
    if (qobject_cast<const QMenuBar *>(w))
        return "menus";
    if (qobject_cast<const QLabel *>(w))
        return "label";
    if (qobject_cast<const QGroupBox *>(w))
        return "group";
    if (qobject_cast<const QFrame *>(w))
        return "frame";
    return "container";
}

bool madeWhole(const QByteArray &kind)
{
    // Only groups, frames and plain containers are described child by child. Every other kind is
    // one line, and the children Qt makes inside it are not walked.
    return kind != "group" && kind != "frame" && kind != "container";
}

QByteArray textOf(const QWidget *w)
{
    QStringList texts;
    // Only the first matching class contributes, so a checkbox gives its button text. For views,
    // only column 0 of each row is read.
    if (const auto *b = qobject_cast<const QAbstractButton *>(w))
        texts << b->text();
    else if (const auto *l = qobject_cast<const QLabel *>(w))
        texts << l->text();
    else if (const auto *e = qobject_cast<const QLineEdit *>(w))
        texts << e->text();
    else if (const auto *g = qobject_cast<const QGroupBox *>(w))
        texts << g->title();
    else if (const auto *c = qobject_cast<const QComboBox *>(w)) {
        for (int i = 0; i < c->count(); ++i)
            texts << c->itemText(i);
    } else if (const auto *v = qobject_cast<const QAbstractItemView *>(w)) {
        // A view without a model gives no texts.
        if (v->model())
            for (int row = 0; row < v->model()->rowCount(); ++row)
                texts << v->model()->index(row, 0).data().toString();
    } else if (const auto *t = qobject_cast<const QTabBar *>(w)) {
        for (int i = 0; i < t->count(); ++i)
            texts << t->tabText(i);
    } else if (const auto *m = qobject_cast<const QMenuBar *>(w)) {
        for (const QAction *a : m->actions())
            texts << a->text();
    }
    QByteArray out;
    for (const QString &text : texts)
        out += (out.isEmpty() ? "" : "\x1f") + escape(text);
    return out;
}

void describeChildren(QByteArray &out, const QWidget *parent, const QByteArray &parentId, int &next)
{
    // Children are walked in creation order. Non-widget objects and child windows such as dialogs
    // get no line.
    for (const QObject *child : parent->children()) {
        const auto *w = qobject_cast<const QWidget *>(child);
        if (!w || w->isWindow())
            continue;
        // Ids count depth-first from 1 in the order lines are written, through the shared counter;
        // the window is "0". For example, a group holding two buttons and then a label gives group
        // 1, buttons 2 and 3, label 4.
        const QByteArray id = QByteArray::number(next++);
        const QByteArray kind = genericKind(w);
        const QRect g = w->geometry();
        const QPalette pal = w->palette();
        out += "widget\t" + parentId + "\t" + id + "\t" + kind + "\t" + QByteArray::number(g.x()) + "\t"
               + QByteArray::number(g.y()) + "\t" + QByteArray::number(g.width()) + "\t"
               + QByteArray::number(g.height()) + "\t" + (w->isHidden() ? "0" : "1") + "\t"
               + escape(w->font().toString()) + "\t" + colourName(pal.color(QPalette::WindowText)) + "\t"
               + colourName(pal.color(QPalette::Window)) + "\t" + (w->autoFillBackground() ? "1" : "0") + "\t"
               + textOf(w) + "\n";
        if (!madeWhole(kind))
            describeChildren(out, w, id, next);
    }
}

QWidget *makeGeneric(const QByteArray &kind, const QString &text, QWidget *parent)
{
    // The field was unescaped as a whole before this call, so the split runs on the 0x1f
    // characters between items. Single-text kinds use the text whole.
    const QStringList items = text.split(QChar(0x1f), Qt::SkipEmptyParts);
    if (kind == "check")
        return new QCheckBox(text, parent);
    if (kind == "option")
        return new QRadioButton(text, parent);
    if (kind == "button")
        return new QPushButton(text, parent);
    if (kind == "combo") {
        auto *combo = new QComboBox(parent);
        combo->addItems(items);
        return combo;
    }
    if (kind == "line")
        return new QLineEdit(text, parent);
    if (kind == "text")
        return new QPlainTextEdit(text, parent);
    if (kind == "list") {
        auto *list = new QListWidget(parent);
        list->addItems(items);
        return list;
    }
    if (kind == "scroll")
        return new QScrollBar(parent);
    if (kind == "tabs") {
        auto *tabs = new QTabBar(parent);
        for (const QString &item : items)
            tabs->addTab(item);
        return tabs;
    }
    if (kind == "menus") {
        auto *menus = new QMenuBar(parent);
        for (const QString &item : items)
            menus->addMenu(item);
        return menus;
    }
    if (kind == "label")
        return new QLabel(text, parent);
    if (kind == "group")
        return new QGroupBox(text, parent);
    // A frame is rebuilt as a bare QFrame without its shape, and an unknown kind as a plain
    // QWidget.
    if (kind == "frame")
        return new QFrame(parent);
    return new QWidget(parent);
}

} // namespace

QByteArray describeWindow(const QWidget &window)
{
    const QRect g = window.geometry();
    // Seven fields: tag, x, y, width, height, title and window colour, matching the reader's
    // f.size() >= 7 check.
    QByteArray out = "toplevel\t" + QByteArray::number(g.x()) + "\t" + QByteArray::number(g.y()) + "\t"
                     + QByteArray::number(g.width()) + "\t" + QByteArray::number(g.height()) + "\t"
                     + escape(window.windowTitle()) + "\t" + colourName(window.palette().color(QPalette::Window))
                     + "\n";
    int next = 1;
    describeChildren(out, &window, "0", next);
    return out;
}

void buildBareGenericWindow(QWidget *window, const QByteArray &description)
{
    // "0" is the window itself, so top-level widgets find their parent. The default on value()
    // also catches ids not seen yet.
    QHash<QByteArray, QWidget *> made{{"0", window}};
    for (const QByteArray &line : description.split('\n')) {
        const QList<QByteArray> f = line.split('\t');
        if (f.size() >= 7 && f[0] == "toplevel") {
            // The whole geometry, position included, is applied and the window stays resizable,
            // unlike buildBareWindow's fixed size.
            window->setGeometry(f[1].toInt(), f[2].toInt(), f[3].toInt(), f[4].toInt());
            window->setWindowTitle(unescape(f[5]));
            setColours(window, Qt::black, QColor(QString::fromLatin1(f[6])), true);
        } else if (f.size() >= 14 && f[0] == "widget") {
            // widget parent id kind x y w h visible font fore back autofill text
            QWidget *w = makeGeneric(f[3], unescape(f[13]), made.value(f[1], window));
            QFont font;
            // QFont::fromString reads back what QFont::toString wrote, so family, size, weight and
            // style travel in one field.
            font.fromString(unescape(f[9]));
            w->setFont(font);
            setColours(w, QColor(QString::fromLatin1(f[10])), QColor(QString::fromLatin1(f[11])), f[12] == "1");
            // Coordinates are relative to the parent looked up by id, as geometry() gave them when
            // describing.
            w->setGeometry(f[4].toInt(), f[5].toInt(), f[6].toInt(), f[7].toInt());
            w->setVisible(f[8] == "1");
            made.insert(f[2], w);
        }
    }
}

} // namespace bd::bench
