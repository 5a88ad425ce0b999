/*
 * Holds the window every designer shares: helpers that build boxes from a designer's input table,
 * the schematic view, and DesignerWindow, which lays out the result side, runs the redesign timer
 * and keeps the designed circuit beside the shown one. A subclass builds its form, passes it to
 * setInputs, and ends each design with showCircuit or showRefusal. showCircuit records the
 * designed circuit and presents it; a value typed in 値 presents an edited copy, and the
 * schematic's circuit is then what the parts table, SPICE text, response, state and sheet all
 * read. editedParts compares the two part by part.
 */
#include "designer_windows/designer_window.h"

#include "design/readable_value.h"
#include "model/spice.h"
#include "numtext/parse_number.h"

#include <QAction>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QFileDialog>
#include <QFormLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMessageBox>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QSpinBox>
#include <QTableWidget>
#include <QTabWidget>
#include <QTimer>
#include <QVBoxLayout>

#include <cmath>

#include <algorithm>

namespace lcf {
namespace {

QString qs(std::string_view s) { return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size())); }

}  // namespace

// The object name is the input's name, which state() and setState() use to find the box again.
QDoubleSpinBox* numberBox(const DesignerInput& input, const QString& suffix)
{
    auto* box = new QDoubleSpinBox;
    box->setObjectName(qs(input.name));
    box->setDecimals(input.decimals);
    box->setRange(input.from, input.to);
    box->setValue(input.start);
    box->setSuffix(suffix);
    // Without keyboard tracking valueChanged fires when typing is finished, not at every
    // keystroke, so a half-typed number starts no design.
    box->setKeyboardTracking(false);
    return box;
}

QSpinBox* wholeBox(const DesignerInput& input)
{
    auto* box = new QSpinBox;
    box->setObjectName(qs(input.name));
    // The table's limits are doubles; the cast drops any fraction.
    box->setRange(static_cast<int>(input.from), static_cast<int>(input.to));
    box->setValue(static_cast<int>(input.start));
    return box;
}

SchematicView::SchematicView(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("schematic"));
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    setMinimumSize(320, 160);
}

void SchematicView::setCircuit(std::optional<model::Circuit> circuit)
{
    circuit_ = std::move(circuit);
    // A view without a circuit keeps an empty layout.
    layout_ = circuit_ ? schematic::layOut(*circuit_) : schematic::Layout{};
    // sizeHint depends on the layout, so the layouts around are told to ask again.
    updateGeometry();
    update();
}

QSize SchematicView::sizeHint() const
{
    // The natural size of the layout, never below the minimum; 640 by 240 while empty.
    return circuit_ ? layout_.size.toSize().expandedTo(minimumSize()) : QSize(640, 240);
}

void SchematicView::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.fillRect(rect(), Qt::white);
    if (circuit_) {
        // Never drawn larger than its natural size: a wide window shows it
        // centred, a narrow one scaled down.
        const QSizeF natural = layout_.size;
        // e.g. a natural 800 by 200 in a 400 by 300 view: min(1, 0.5, 1.5) = 0.5, so it is drawn
        // 400 by 100.
        const double scale = std::min({1.0, width() / natural.width(), height() / natural.height()});
        QRectF target(QPointF(0, 0), natural * scale);
        target.moveCenter(QRectF(rect()).center());
        schematic::drawLayout(p, layout_, target);
    }
}

// The designer's name must be in the table of designer inputs, whose entry is dereferenced
// directly. The window opens at 1500 by 560, capped at nine tenths of the screen's free area: 1600
// by 900 free gives 1440 by 560.
DesignerWindow::DesignerWindow(std::string_view designer, const QString& name, const QString& title, QWidget* parent)
    : QWidget(parent, Qt::Window), inputs_(*findDesignerInputs(designer))
{
    setObjectName(name);
    setWindowTitle(title);
    // Wide enough to read a ladder of eight resonators drawn at full
    // length, as far as the screen allows.
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        resize(QSize(1500, 560).boundedTo(screen->availableGeometry().size() * 9 / 10));
    // A single-shot timer restarted by every change, so a burst of changes within 150 ms gives one
    // design.
    redesign_ = new QTimer(this);
    redesign_->setSingleShot(true);
    redesign_->setInterval(150);
    connect(redesign_, &QTimer::timeout, this, [this] { design(); });

    designButton_ = new QPushButton(QStringLiteral("設計"));
    designButton_->setObjectName(QStringLiteral("designButton"));
    connect(designButton_, &QPushButton::clicked, this, [this] { design(); });
    copySpice_ = new QPushButton(QStringLiteral("SPICE ネットリストをコピー"));
    copySpice_->setObjectName(QStringLiteral("copySpice"));
    // The deck of the circuit as shown, edits included.
    connect(copySpice_, &QPushButton::clicked, this, [this] { QGuiApplication::clipboard()->setText(spiceText()); });
    copyParts_ = new QPushButton(QStringLiteral("部品表をコピー"));
    copyParts_->setObjectName(QStringLiteral("copyParts"));
    connect(copyParts_, &QPushButton::clicked, this, [this] {
        // parts_ is empty after a refusal, so nothing is copied then.
        if (parts_)
            QGuiApplication::clipboard()->setText(qs(partsTableText(*parts_)));
    });
    // A button, and a shortcut anywhere in the window that does the same.
    const auto withShortcut = [this](const QString& caption, const QString& name, Qt::Key key,
                                     void (DesignerWindow::*act)()) {
        auto* button = new QPushButton(caption);
        button->setObjectName(name);
        const QKeySequence keys(Qt::CTRL | key);
        button->setToolTip(keys.toString());
        connect(button, &QPushButton::clicked, this, act);
        auto* shortcut = new QAction(this);
        shortcut->setShortcut(keys);
        // With a window context the shortcut works whatever input in this window has focus.
        shortcut->setShortcutContext(Qt::WindowShortcut);
        connect(shortcut, &QAction::triggered, this, act);
        addAction(shortcut);
        return button;
    };
    showResponse_ = withShortcut(QStringLiteral("周波数特性"), QStringLiteral("showResponse"), Qt::Key_R,
                                 &DesignerWindow::showResponse);
    printSheet_ = withShortcut(QStringLiteral("製作シートを印刷…"), QStringLiteral("printSheet"), Qt::Key_P,
                               &DesignerWindow::printSheet);
    saveSheet_ = new QPushButton(QStringLiteral("PDF に保存…"));
    saveSheet_->setObjectName(QStringLiteral("saveSheet"));
    connect(saveSheet_, &QPushButton::clicked, this, [this] {
        const QString path = QFileDialog::getSaveFileName(
            this, QStringLiteral("製作シートを PDF に保存"),
            QStringLiteral("製作シート_") + qs(inputs_.designer) + QStringLiteral(".pdf"), QStringLiteral("PDF (*.pdf)"));
        // An empty path means the dialog was cancelled.
        if (!path.isEmpty())
            saveSheet(path);
    });

    schematic_ = new SchematicView;
    partsTable_ = new QTableWidget;
    partsTable_->setObjectName(QStringLiteral("partsTable"));
    partsTable_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    QStringList headings;
    for (const std::string_view h : partsRowHeadings())
        headings << qs(h);
    // One column per heading, taken from partsRowHeadings so that the table and partsRow stay
    // alike.
    partsTable_->setColumnCount(static_cast<int>(headings.size()));
    partsTable_->setHorizontalHeaderLabels(headings);
    partsTable_->verticalHeader()->setVisible(false);
    views_ = new QTabWidget;
    views_->setObjectName(QStringLiteral("views"));
    views_->addTab(schematic_, QStringLiteral("回路図"));
    views_->addTab(partsTable_, QStringLiteral("部品表"));
    values_ = new QTableWidget;
    values_->setObjectName(QStringLiteral("values"));
    // Column 3 (値) is the only editable one: fillValues marks the others fixed, and valueEdited
    // ignores the rest.
    values_->setColumnCount(5);
    values_->setHorizontalHeaderLabels({QStringLiteral("部品"), QStringLiteral("内容"), QStringLiteral("設計値"),
                                        QStringLiteral("値"), QStringLiteral("単位")});
    values_->verticalHeader()->setVisible(false);
    values_->setToolTip(QStringLiteral("値の欄に入力すると、回路図・部品表・周波数特性がその値で描き直されます"));
    // cellChanged also fires when the code fills the table; fillValues raises filling_ so that
    // valueEdited ignores those.
    connect(values_, &QTableWidget::cellChanged, this, &DesignerWindow::valueEdited);
    valuesNote_ = new QLabel;
    valuesNote_->setObjectName(QStringLiteral("valuesNote"));
    valuesNote_->setWordWrap(true);
    resetValues_ = new QPushButton(QStringLiteral("設計値に戻す"));
    resetValues_->setObjectName(QStringLiteral("resetValues"));
    // Enabled only while some part differs from its designed value.
    resetValues_->setEnabled(false);
    connect(resetValues_, &QPushButton::clicked, this, &DesignerWindow::resetValues);
    auto* valuesPage = new QWidget;
    auto* valuesLayout = new QVBoxLayout(valuesPage);
    valuesLayout->addWidget(values_, 1);
    auto* valuesFoot = new QHBoxLayout;
    valuesFoot->addWidget(valuesNote_, 1);
    valuesFoot->addWidget(resetValues_);
    valuesLayout->addLayout(valuesFoot);
    views_->addTab(valuesPage, QStringLiteral("値"));
    refusal_ = new QLabel;
    refusal_->setObjectName(QStringLiteral("refusal"));
    refusal_->setWordWrap(true);
    refusal_->setStyleSheet(QStringLiteral("color: #a00000"));
    facts_ = new QLabel;
    facts_->setObjectName(QStringLiteral("facts"));
    facts_->setWordWrap(true);
    facts_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    verdict_ = new QLabel;
    verdict_->setObjectName(QStringLiteral("verdict"));
    verdict_->setWordWrap(true);
    verdict_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    verdict_->setToolTip(QStringLiteral("部品は周波数特性の選び方（コンデンサの系列、トリマー、コイル）で選びます"));
    auto* right = new QVBoxLayout;
    right->addWidget(views_, 1);
    right->addWidget(refusal_);
    right->addWidget(facts_);
    right->addWidget(verdict_);
    buttons_ = new QHBoxLayout;
    buttons_->addStretch();
    buttons_->addWidget(showResponse_);
    buttons_->addWidget(copyParts_);
    buttons_->addWidget(copySpice_);
    buttons_->addWidget(printSheet_);
    buttons_->addWidget(saveSheet_);
    right->addLayout(buttons_);

    whole_ = new QHBoxLayout(this);
    // Only the result side yet: setInputs puts the subclass's form in front of it at index 0.
    whole_->addLayout(right, 1);
}

const DesignerInput& DesignerWindow::input(std::string_view name) const
{
    const DesignerInput* in = findInput(inputs_, name);
    // A name missing from the list ends the program, since every box is built from its entry.
    if (!in)
        qFatal("no input %s in the designer's list", std::string(name).c_str());
    return *in;
}

// Called once by a subclass with its finished form; the design button becomes the form's last row,
// and form_ is what sheetInputs reads.
void DesignerWindow::setInputs(QFormLayout* form)
{
    form_ = form;
    form->addRow(QString(), designButton_);
    auto* left = new QVBoxLayout;
    left->addLayout(form);
    left->addStretch();
    whole_->insertLayout(0, left);
}

// Each call restarts the 150 ms wait.
void DesignerWindow::designSoon() { redesign_->start(); }

void DesignerWindow::showCircuit(const model::Circuit& circuit, const QString& facts)
{
    // A design pending from an earlier change would otherwise run again and throw away values
    // typed in 値 after this one.
    redesign_->stop();
    refusal_->hide();
    refusal_->clear();
    facts_->setText(facts);
    // working_ must be set before present, which hands it to the parts choice and the response.
    working_ = working();
    // designed_ is set before present so that editedParts compares the new shown circuit with the
    // new design, not the last one.
    designed_ = circuit;
    // Typed texts belong to the last design's values.
    typed_.clear();
    present(circuit);
    fillValues();
}

void DesignerWindow::present(const model::Circuit& circuit)
{
    schematic_->setCircuit(circuit);
    chooseParts();
    for (QPushButton* b : {copySpice_, showResponse_, printSheet_, saveSheet_})
        b->setEnabled(true);
    const FrequencyGrid grid = sweep();
    // Passes whether any value differs from the design, along with the sweep's limits.
    responseLink_.follow({{circuit, working_, !editedParts().isEmpty()}}, responseCaption(circuit), grid.from, grid.to);
}

const std::optional<model::Circuit>& DesignerWindow::shownCircuit() const { return schematic_->circuit(); }

QString DesignerWindow::spiceText() const
{
    const std::optional<model::Circuit>& circuit = schematic_->circuit();
    // Exact when the shown circuit is the design, Edited once a value was typed over.
    const ValuesKind values = editedParts().isEmpty() ? ValuesKind::Exact : ValuesKind::Edited;
    return circuit ? qs(model::spiceDeck(*circuit, sweep(), values)) : QString();
}

QStringList DesignerWindow::editedParts() const
{
    QStringList edited;
    const std::optional<model::Circuit>& shown = schematic_->circuit();
    if (!designed_ || !shown)
        return edited;
    // Parts are matched by position, and a value counts as edited when it differs at all from the
    // designed one.
    for (std::size_t i = 0; i < designed_->parts.size() && i < shown->parts.size(); ++i)
        if (shown->parts[i].value != designed_->parts[i].value)
            edited << qs(designed_->parts[i].id);
    return edited;
}

void DesignerWindow::fillValues()
{
    filling_ = true;
    const std::optional<model::Circuit>& shown = schematic_->circuit();
    // No rows while refused or before a first design.
    const int rows = designed_ && shown ? static_cast<int>(designed_->parts.size()) : 0;
    values_->setRowCount(rows);
    for (int row = 0; row < rows; ++row) {
        const model::Part& designed = designed_->parts[static_cast<std::size_t>(row)];
        const model::Part& part = shown->parts[static_cast<std::size_t>(row)];
        const schematic::ShownUnit unit = schematic::shownUnit(part);
        const auto fixed = [](const QString& text) {
            auto* item = new QTableWidgetItem(text);
            item->setFlags(item->flags() & ~Qt::ItemIsEditable);
            return item;
        };
        values_->setItem(row, 0, fixed(qs(part.id)));
        values_->setItem(row, 1, fixed(qs(part.words)));
        // Both values are scaled to the unit the schematic shows and written with four significant
        // figures.
        values_->setItem(row, 2, fixed(qs(fourSignificant(designed.value * unit.scale))));
        auto* value = new QTableWidgetItem(qs(fourSignificant(part.value * unit.scale)));
        // An edited value is bold on a pale yellow ground.
        if (part.value != designed.value) {
            QFont bold = value->font();
            bold.setBold(true);
            value->setFont(bold);
            value->setBackground(QColor(0xff, 0xf4, 0xc0));
        }
        values_->setItem(row, 3, value);
        values_->setItem(row, 4, fixed(unit.name));
    }
    values_->resizeColumnsToContents();
    const QStringList edited = editedParts();
    resetValues_->setEnabled(!edited.isEmpty());
    // The note is set only when something is edited, so a message written after this call, as
    // valueEdited does, stays.
    if (!edited.isEmpty())
        valuesNote_->setText(QStringLiteral("変更した値: ") + edited.join(QStringLiteral(", ")));
    filling_ = false;
}

void DesignerWindow::valueEdited(int row, int column)
{
    const std::optional<model::Circuit>& shown = schematic_->circuit();
    // Only the 値 column of a shown part, and never while the table is being filled.
    if (filling_ || column != 3 || !shown || row < 0 || row >= static_cast<int>(shown->parts.size()))
        return;
    model::Circuit edited = *shown;
    model::Part& part = edited.parts[static_cast<std::size_t>(row)];
    // The text is read as the number shown, then divided by the unit's scale back to the part's
    // own unit: with a scale of 1e6, 2.2 typed gives 2.2e-6.
    const double typed = parseShownNumber(values_->item(row, column)->text().trimmed().toStdString());
    const double value = typed / schematic::shownUnit(part).scale;
    // A zero, negative or unreadable value (NaN fails value > 0) is refused and the row shows the
    // value as it was.
    if (!(std::isfinite(value) && value > 0)) {
        fillValues();  // the value as it was
        valuesNote_->setText(QStringLiteral("値は 0 より大きい数で入力してください"));
        return;
    }
    part.value = value;
    part.wound.reset();  // a value typed over a wound coil's is wound anew, as the parts options choose
    // The text as typed is kept so that state() saves it rather than the rounded value.
    typed_[part.id] = values_->item(row, column)->text();
    valuesNote_->clear();
    // present redraws schematic, parts and response from the edited copy; designed_ stays the
    // design.
    present(edited);
    fillValues();
}

void DesignerWindow::resetValues()
{
    // Nothing to go back to after a refusal.
    if (!designed_)
        return;
    typed_.clear();
    valuesNote_->clear();
    present(*designed_);
    fillValues();
}

void DesignerWindow::setPartsOptions(const PartsOptions& options)
{
    partsOptions_ = options;
    // Parts are chosen again only while a circuit is shown, since chooseParts reads it.
    if (schematic_->circuit())
        chooseParts();
}

void DesignerWindow::chooseParts()
{
    // The parts of the circuit as shown, so edited values are chosen for too; the designer's
    // cautions are added to the reasons.
    parts_ = partsOf(*schematic_->circuit(), working_, partsOptions_);
    const std::vector<Reason> said = cautions();
    parts_->reasons.insert(parts_->reasons.end(), said.begin(), said.end());
    partsTable_->setRowCount(static_cast<int>(parts_->parts.size()));
    for (int row = 0; const Part& p : parts_->parts) {
        const PartsRow r = partsRow(*parts_, p);
        int column = 0;
        for (const std::string* cell : r.cells())
            partsTable_->setItem(row, column++, new QTableWidgetItem(qs(*cell)));
        ++row;
    }
    partsTable_->resizeColumnsToContents();
    verdict_->setText(QStringLiteral("部品: ") + qs(verdictText(*parts_)));
    // Red only when the verdict is Impractical.
    verdict_->setStyleSheet(parts_->verdict == Verdict::Impractical ? QStringLiteral("color: #b22222") : QString());
    verdict_->show();
    copyParts_->setEnabled(true);
}

QString DesignerWindow::responseCaption(const model::Circuit& circuit) const
{
    return windowTitle() + QStringLiteral("  ") + QString::fromStdString(circuit.name);
}

void DesignerWindow::showResponse()
{
    const std::optional<model::Circuit>& circuit = schematic_->circuit();
    // Nothing to show after a refusal.
    if (!circuit)
        return;
    const FrequencyGrid grid = sweep();
    responseLink_.show({{*circuit, working_, !editedParts().isEmpty()}}, responseCaption(*circuit), grid.from, grid.to);
}

void DesignerWindow::showRefusal(const QString& reason)
{
    redesign_->stop();
    refusal_->setText(reason);
    refusal_->show();
    facts_->clear();
    // Clearing designed_ and the shown circuit makes fillValues empty the 値 table.
    schematic_->setCircuit(std::nullopt);
    designed_.reset();
    valuesNote_->clear();
    fillValues();
    parts_.reset();
    partsTable_->setRowCount(0);
    verdict_->clear();
    verdict_->hide();
    copyParts_->setEnabled(false);
    for (QPushButton* b : {copySpice_, showResponse_, printSheet_, saveSheet_})
        b->setEnabled(false);
}

// Reads every input of the designer's list from the child widget of the same name, by its kind:
// numbers, whole numbers and choice indices as doubles, checks as bools, coils as the chosen
// item's data.
design_file::DesignerState DesignerWindow::state() const
{
    design_file::DesignerState state;
    for (const DesignerInput& in : inputs_.inputs) {
        const QString name = qs(in.name);
        const std::string key(in.name);
        switch (in.kind) {
        case InputKind::Number: state.inputs[key] = findChild<QDoubleSpinBox*>(name)->value(); break;
        case InputKind::Whole: state.inputs[key] = double(findChild<QSpinBox*>(name)->value()); break;
        case InputKind::Choice: state.inputs[key] = double(findChild<QComboBox*>(name)->currentIndex()); break;
        case InputKind::Check: state.inputs[key] = findChild<QCheckBox*>(name)->isChecked(); break;
        case InputKind::Coil:
            // An item without data is saved as an empty string.
            state.inputs[key] = findChild<QComboBox*>(name)->currentData().toString().toStdString();
            break;
        }
    }
    const std::optional<model::Circuit>& shown = schematic_->circuit();
    // Only edited parts are saved, each as the text typed for it when there is one.
    for (const QString& id : editedParts()) {
        const std::string part = id.toStdString();
        if (const auto typed = typed_.find(part); typed != typed_.end()) {
            state.edits[part] = typed->second.toStdString();
        } else if (shown) {  // not typed here: the value as 値 shows it
            for (const model::Part& p : shown->parts)
                if (p.id == part)
                    state.edits[part] = fourSignificant(p.value * schematic::shownUnit(p).scale);
        }
    }
    return state;
}

void DesignerWindow::setState(const design_file::DesignerState& state)
{
    for (const DesignerInput& in : inputs_.inputs) {
        // An input the state does not name keeps its present value.
        const auto given = state.inputs.find(std::string(in.name));
        if (given == state.inputs.end())
            continue;
        const QString name = qs(in.name);
        const design_file::DesignerState::Value& v = given->second;
        switch (in.kind) {
        // The stored alternative must match the input's kind, as state() writes it; std::get
        // throws std::bad_variant_access otherwise.
        case InputKind::Number: findChild<QDoubleSpinBox*>(name)->setValue(std::get<double>(v)); break;
        case InputKind::Whole: findChild<QSpinBox*>(name)->setValue(static_cast<int>(std::get<double>(v))); break;
        case InputKind::Choice: findChild<QComboBox*>(name)->setCurrentIndex(static_cast<int>(std::get<double>(v))); break;
        case InputKind::Check: findChild<QCheckBox*>(name)->setChecked(std::get<bool>(v)); break;
        case InputKind::Coil: {
            auto* box = findChild<QComboBox*>(name);
            const std::string& core = std::get<std::string>(v);
            // An empty core selects the first item; a name not in the list makes findData return
            // -1, which leaves no item selected.
            box->setCurrentIndex(core.empty() ? 0 : box->findData(QString::fromStdString(core)));
            break;
        }
        }
    }
    // Designed at once, not after the timer, so the 値 rows exist for the edits; showCircuit also
    // stops the timer the box changes started.
    design();
    // Each edit is written into its part's 値 cell, which fires cellChanged and so valueEdited, as
    // if typed; a part with no row is skipped.
    for (const auto& [part, text] : state.edits)
        for (int row = 0; row < values_->rowCount(); ++row)
            if (values_->item(row, 0)->text().toStdString() == part)
                values_->item(row, 3)->setText(QString::fromStdString(text));
}

std::vector<sheet::InputLine> DesignerWindow::sheetInputs() const
{
    std::vector<sheet::InputLine> lines;
    // Empty until setInputs has given the form.
    if (!form_)
        return lines;
    for (int row = 0; row < form_->rowCount(); ++row) {
        if (!form_->isRowVisible(row))
            continue;
        const QLayoutItem* label = form_->itemAt(row, QFormLayout::LabelRole);
        const QString words = label && label->widget() ? qobject_cast<QLabel*>(label->widget())->text() : QString();
        QLayoutItem* field = form_->itemAt(row, QFormLayout::FieldRole);
        std::vector<QWidget*> widgets;
        if (field && field->widget())
            widgets.push_back(field->widget());
        else if (field && field->layout())
            for (int i = 0; i < field->layout()->count(); ++i)
                if (QWidget* w = field->layout()->itemAt(i)->widget())
                    widgets.push_back(w);
        // One line a row, its label once: a row of several inputs (a core
        // and its turns) gives their values side by side, the last one's
        // unit after them.
        sheet::InputLine line{words, {}, {}};
        // e.g. a core then its turns: "T-50-6" with no unit, then "12" with 回 gives the value
        // "T-50-6 12" and the unit 回; an earlier unit would be written before the next value.
        const auto add = [&](const QString& value, const QString& unit) {
            if (!line.unit.isEmpty())
                line.value += u' ' + line.unit;
            line.value += (line.value.isEmpty() ? QString() : QStringLiteral(" ")) + value;
            line.unit = unit;
        };
        for (QWidget* w : widgets) {
            if (!w->isEnabled())
                continue;  // an input that does not apply to these choices
            if (const auto* box = qobject_cast<QDoubleSpinBox*>(w)) {
                // A box at its minimum with special text, such as a Q of ∞, shows that text and no
                // unit.
                const bool special = !box->specialValueText().isEmpty() && box->value() == box->minimum();
                add(special ? box->specialValueText() : box->cleanText(), special ? QString() : box->suffix().trimmed());
            } else if (const auto* spin = qobject_cast<QSpinBox*>(w)) {
                add(spin->cleanText(), spin->suffix().trimmed());
            } else if (const auto* list = qobject_cast<QComboBox*>(w)) {
                add(list->currentText(), {});
            } else if (const auto* check = qobject_cast<QCheckBox*>(w)) {
                // A check in a row without a label lends its own text as the words.
                if (line.words.isEmpty())
                    line.words = check->text();
                add(check->isChecked() ? QStringLiteral("はい") : QStringLiteral("いいえ"), {});
            }
        }
        // A row with nothing enabled, or only the design button, gives no line.
        if (!line.value.isEmpty())
            lines.push_back(std::move(line));
    }
    // Edited parts get a line of their own at the end.
    const QStringList edited = editedParts();
    if (!edited.isEmpty())
        lines.push_back({QStringLiteral("変更した値"), edited.join(QStringLiteral(", ")), {}});
    return lines;
}

std::optional<sheet::Sheet> DesignerWindow::sheet() const
{
    const std::optional<model::Circuit>& shown = schematic_->circuit();
    if (!shown)
        return std::nullopt;
    const FrequencyGrid s = sweep();
    // The Q 周波数特性 draws with; the designer's own coil Q, where it has one, for the coils.
    Losses losses = sheet::lossesShownIn(responseLink_.view());
    if (const std::optional<double> q = coilQ())
        losses.coilQ = *q;
    // The sheet uses the designer's sweep limits at sheet::kSheetPoints points rather than the
    // window's point count.
    sheet::Sheet page = sheet::designedSheet(windowTitle(), sheetInputs(), *shown, working_,
                                             FrequencyGrid{s.from, s.to, sheet::kSheetPoints}, partsOptions_, losses,
                                             cautions());
    page.values = editedParts().isEmpty() ? ValuesKind::Exact : ValuesKind::Edited;
    page.tolerance = sheet::toleranceShownIn(responseLink_.view());
    return page;
}

void DesignerWindow::printSheet()
{
    if (const std::optional<sheet::Sheet> s = sheet())
        sheet::printSheet(this, *s);
}

// False without a message when nothing is shown; a failed write also warns the user with the path
// and the error.
bool DesignerWindow::saveSheet(const QString& path)
{
    const std::optional<sheet::Sheet> s = sheet();
    if (!s)
        return false;
    QString error;
    if (sheet::writePdf(path, *s, error))
        return true;
    QMessageBox::warning(this, windowTitle(), QStringLiteral("製作シートを保存できません。\n") + path + u'\n' + error);
    return false;
}

}  // namespace lcf
