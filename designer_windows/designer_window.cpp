/*
 * Builds the frame all designer windows share and the widget that draws their circuit. A subclass
 * puts its form in with setInputs, wires its inputs' change signals to designSoon, and ends each
 * design() in showCircuit or showRefusal; both stop the pending timer and bring the drawing,
 * facts, parts table, verdict and buttons into line with that one answer. showCircuit also hands
 * the circuit and its sweep to the response link to follow, and showResponse opens it there on
 * demand. The parts are chosen again whenever the shown circuit or the parts options change.
 */
#include "designer_windows/designer_window.h"

#include <QAction>
#include <QClipboard>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QTableWidget>
#include <QTabWidget>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>

namespace lcf {
namespace {

// Takes the length from the view, which need not end in a null; UTF-8 keeps the Japanese headings
// and verdicts intact.
QString qs(std::string_view s) { return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size())); }

}  // namespace

// Made without a parent, so it belongs to whatever widget it is laid into. Range and decimals come
// before the value, because the value is clamped and rounded to them: set first, 150 would be
// clamped to the default top of 99.99. Without keyboard tracking, typing 12.5 starts one design
// when the editing ends, not one at each key.
QDoubleSpinBox* numberBox(const char* name, double from, double to, int decimals, double value, const QString& suffix)
{
    auto* box = new QDoubleSpinBox;
    box->setObjectName(QString::fromLatin1(name));
    box->setRange(from, to);
    box->setDecimals(decimals);
    box->setValue(value);
    box->setSuffix(suffix);
    box->setKeyboardTracking(false);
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
    // The layout is made once per circuit here, not at each paint; with no circuit it is emptied,
    // so layout() never holds an old drawing. The natural size changes with it, hence
    // updateGeometry before the repaint.
    layout_ = circuit_ ? schematic::layOut(*circuit_) : schematic::Layout{};
    updateGeometry();
    update();
}

QSize SchematicView::sizeHint() const
{
    // The natural size, but never below the 320×160 minimum; with nothing drawn, a fixed 640×240.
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
        // A 1000×400 drawing in a 500×400 widget gets min(1, 0.5, 1) = 0.5: a 500×200 picture,
        // centred.
        const double scale = std::min({1.0, width() / natural.width(), height() / natural.height()});
        QRectF target(QPointF(0, 0), natural * scale);
        target.moveCenter(QRectF(rect()).center());
        schematic::drawLayout(p, layout_, target);
    }
}

DesignerWindow::DesignerWindow(const QString& name, const QString& title, QWidget* parent)
    : QWidget(parent, Qt::Window)
{
    setObjectName(name);
    setWindowTitle(title);
    // Wide enough to read a ladder of eight resonators drawn at full
    // length, as far as the screen allows.
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        resize(QSize(1500, 560).boundedTo(screen->availableGeometry().size() * 9 / 10));
    // Each designSoon restarts this single-shot timer, so a burst of changes designs once, 150 ms
    // after the last of them.
    redesign_ = new QTimer(this);
    redesign_->setSingleShot(true);
    redesign_->setInterval(150);
    connect(redesign_, &QTimer::timeout, this, [this] { design(); });

    designButton_ = new QPushButton(QStringLiteral("設計"));
    designButton_->setObjectName(QStringLiteral("designButton"));
    connect(designButton_, &QPushButton::clicked, this, [this] { design(); });
    copySpice_ = new QPushButton(QStringLiteral("SPICE ネットリストをコピー"));
    copySpice_->setObjectName(QStringLiteral("copySpice"));
    connect(copySpice_, &QPushButton::clicked, this, [this] { QGuiApplication::clipboard()->setText(spiceText()); });
    copyParts_ = new QPushButton(QStringLiteral("部品表をコピー"));
    copyParts_->setObjectName(QStringLiteral("copyParts"));
    connect(copyParts_, &QPushButton::clicked, this, [this] {
        if (parts_)
            QGuiApplication::clipboard()->setText(qs(partsTableText(*parts_)));
    });
    showResponse_ = new QPushButton(QStringLiteral("周波数特性"));
    showResponse_->setObjectName(QStringLiteral("showResponse"));
    showResponse_->setToolTip(QStringLiteral("Ctrl+R"));
    connect(showResponse_, &QPushButton::clicked, this, &DesignerWindow::showResponse);
    // The action must be added to the window to be live; with a window context, Ctrl+R works from
    // any of its inputs but not from other windows.
    auto* responseKey = new QAction(this);
    responseKey->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_R));
    responseKey->setShortcutContext(Qt::WindowShortcut);
    connect(responseKey, &QAction::triggered, this, &DesignerWindow::showResponse);
    addAction(responseKey);

    schematic_ = new SchematicView;
    partsTable_ = new QTableWidget;
    partsTable_->setObjectName(QStringLiteral("partsTable"));
    partsTable_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    QStringList headings;
    for (const std::string_view h : partsRowHeadings())
        headings << qs(h);
    partsTable_->setColumnCount(static_cast<int>(headings.size()));
    partsTable_->setHorizontalHeaderLabels(headings);
    partsTable_->verticalHeader()->setVisible(false);
    views_ = new QTabWidget;
    views_->setObjectName(QStringLiteral("views"));
    views_->addTab(schematic_, QStringLiteral("回路図"));
    views_->addTab(partsTable_, QStringLiteral("部品表"));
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
    right->addLayout(buttons_);

    // Holds only the right-hand column for now; setInputs later inserts the inputs at index 0, on
    // its left.
    whole_ = new QHBoxLayout(this);
    whole_->addLayout(right, 1);
}

void DesignerWindow::setInputs(QFormLayout* form)
{
    // Call once: each call would add another left column. 設計 becomes the form's last row, and the
    // stretch keeps the form at the top.
    form->addRow(QString(), designButton_);
    auto* left = new QVBoxLayout;
    left->addLayout(form);
    left->addStretch();
    whole_->insertLayout(0, left);
}

void DesignerWindow::designSoon() { redesign_->start(); }

void DesignerWindow::showCircuit(const model::Circuit& circuit, const QString& facts)
{
    redesign_->stop();
    refusal_->hide();
    refusal_->clear();
    schematic_->setCircuit(circuit);
    facts_->setText(facts);
    // working_ must be set before chooseParts, which reads it, and it goes with the circuit to the
    // response link.
    working_ = working();
    chooseParts();
    copySpice_->setEnabled(true);
    showResponse_->setEnabled(true);
    const FrequencyGrid grid = sweep();
    responseLink_.follow({{circuit, working_}}, responseCaption(circuit), grid.from, grid.to);
}

void DesignerWindow::setPartsOptions(const PartsOptions& options)
{
    partsOptions_ = options;
    // Kept even with nothing shown, for the next showCircuit; chooseParts needs a shown circuit,
    // as it reads *circuit() unchecked.
    if (schematic_->circuit())
        chooseParts();
}

void DesignerWindow::chooseParts()
{
    parts_ = partsOf(*schematic_->circuit(), working_, partsOptions_);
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
    // An impractical set is shown in red; any other verdict clears the colour an earlier one left.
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
    if (!circuit)
        return;
    const FrequencyGrid grid = sweep();
    responseLink_.show({{*circuit, working_}}, responseCaption(*circuit), grid.from, grid.to);
}

void DesignerWindow::showRefusal(const QString& reason)
{
    redesign_->stop();
    refusal_->setText(reason);
    refusal_->show();
    facts_->clear();
    schematic_->setCircuit(std::nullopt);
    // Resetting parts_ makes the 部品表をコピー handler do nothing, so no part of the last design can
    // still be copied or shown.
    parts_.reset();
    partsTable_->setRowCount(0);
    verdict_->clear();
    verdict_->hide();
    copyParts_->setEnabled(false);
    copySpice_->setEnabled(false);
    showResponse_->setEnabled(false);
}

}  // namespace lcf
