#include "designer/choice_editor_dialog.h"

#include "core/scoped_flag.h"
#include "designer/choice_editor.h"
#include "controls/pick_only_combo_box.h"
#include "designer/editor_window.h"
#include "platform/qt/qt_convert.h"

#include <QComboBox>
#include <QPushButton>
#include <QVBoxLayout>

namespace bd {

ChoiceEditorDialog::ChoiceEditorDialog(ChoiceEditor &editor, QWidget *parent)
    : QDialog(parent)
    , m_editor(editor)
    , m_combo(new QComboBox(this))
    , m_done(new QPushButton(toQt(EditorDoneCaption), this))
{
    setObjectName(QStringLiteral("frmCombo"));
    m_combo->setObjectName(QStringLiteral("Combo1"));
    m_done->setObjectName(QStringLiteral("Command1"));
    m_done->setDefault(true);
    m_combo->setMinimumWidth(240);
    m_combo->setMaxVisibleItems(16);
    discardTypedKeys(m_combo);
    // The editor keeps its items sorted already; the list shows them as they come.
    for (const std::string &item : m_editor.items())
        m_combo->addItem(toQt(item));

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_combo);
    layout->addWidget(m_done, 0, Qt::AlignRight);

    showEditor();
    connect(m_combo, &QComboBox::currentIndexChanged, this, &ChoiceEditorDialog::picked);
    connect(m_done, &QPushButton::clicked, this, &QDialog::accept);
    m_editor.setObserver([this] { showEditor(); });
    setUpEditorWindow(*this, m_editor.caption());
}

ChoiceEditorDialog::~ChoiceEditorDialog()
{
    m_editor.setObserver({});
}

void ChoiceEditorDialog::picked(int index)
{
    if (m_showing || index < 0)
        return;
    m_editor.setText(fromQt(m_combo->itemText(index)));
}

void ChoiceEditorDialog::showEditor()
{
    const ScopedFlag showing(m_showing);
    const QString text = toQt(m_editor.text());
    const int index = text.isEmpty() ? -1 : m_combo->findText(text, Qt::MatchExactly | Qt::MatchCaseSensitive);
    m_combo->setCurrentIndex(index);
    // A font the screen does not offer is still the control's font: it shows as the text with
    // nothing of the list picked.
    m_combo->setPlaceholderText(index < 0 ? text : QString());
}

} // namespace bd
