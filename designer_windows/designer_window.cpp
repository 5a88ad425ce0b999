#include "designer_windows/designer_window.h"

#include <QAction>
#include <QClipboard>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>

namespace lcf {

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
    layout_ = circuit_ ? schematic::layOut(*circuit_) : schematic::Layout{};
    updateGeometry();
    update();
}

QSize SchematicView::sizeHint() const
{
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
    showResponse_ = new QPushButton(QStringLiteral("周波数特性"));
    showResponse_->setObjectName(QStringLiteral("showResponse"));
    showResponse_->setToolTip(QStringLiteral("Ctrl+R"));
    connect(showResponse_, &QPushButton::clicked, this, &DesignerWindow::showResponse);
    auto* responseKey = new QAction(this);
    responseKey->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_R));
    responseKey->setShortcutContext(Qt::WindowShortcut);
    connect(responseKey, &QAction::triggered, this, &DesignerWindow::showResponse);
    addAction(responseKey);

    schematic_ = new SchematicView;
    refusal_ = new QLabel;
    refusal_->setObjectName(QStringLiteral("refusal"));
    refusal_->setWordWrap(true);
    refusal_->setStyleSheet(QStringLiteral("color: #a00000"));
    facts_ = new QLabel;
    facts_->setObjectName(QStringLiteral("facts"));
    facts_->setWordWrap(true);
    facts_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    auto* right = new QVBoxLayout;
    right->addWidget(schematic_, 1);
    right->addWidget(refusal_);
    right->addWidget(facts_);
    buttons_ = new QHBoxLayout;
    buttons_->addStretch();
    buttons_->addWidget(showResponse_);
    buttons_->addWidget(copySpice_);
    right->addLayout(buttons_);

    whole_ = new QHBoxLayout(this);
    whole_->addLayout(right, 1);
}

void DesignerWindow::setInputs(QFormLayout* form)
{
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
    copySpice_->setEnabled(true);
    showResponse_->setEnabled(true);
    const FrequencyGrid grid = sweep();
    responseLink_.follow({circuit}, responseCaption(circuit), grid.from, grid.to);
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
    responseLink_.show({*circuit}, responseCaption(*circuit), grid.from, grid.to);
}

void DesignerWindow::showRefusal(const QString& reason)
{
    redesign_->stop();
    refusal_->setText(reason);
    refusal_->show();
    facts_->clear();
    schematic_->setCircuit(std::nullopt);
    copySpice_->setEnabled(false);
    showResponse_->setEnabled(false);
}

}  // namespace lcf
