#include "window/main_window.h"

#include "window/box_descriptions.h"
#include "window/colours.h"
#include "window/control_table.h"
#include "window/fonts.h"
#include "window/qstring_view.h"
#include "window/response_module.h"
#include "window/result_box.h"
#include "window/schematic.h"

#include "design/readable_value.h"
#include "network/netlist.h"
#include "parts/parts_list.h"
#include "numtext/parse_number.h"

#include <QAction>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QCoreApplication>
#include <QEvent>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QStyle>
#include <QWindow>

#include <charconv>
#include <climits>
#include <string>
#include <vector>

namespace lcf {
namespace {

// "Text17" -> 17; 0 for anything else.
std::size_t boxNumber(std::string_view name)
{
    constexpr std::string_view prefix = "Text";
    if (!name.starts_with(prefix))
        return 0;
    std::size_t n = 0;
    const auto [end, ec] = std::from_chars(name.data() + prefix.size(), name.data() + name.size(), n);
    return ec == std::errc{} && end == name.data() + name.size() ? n : 0;
}

// A caption wider than its button is broken into lines that fit, as a
// button of the classic kind wraps its text. The captions are Japanese, whose
// characters neither kern nor join: a line is as wide as its characters'
// advances added up, which needs no text layout.
QString wrappedCaption(const QString& caption, const QFontMetrics& metrics, int width)
{
    const int room = width - 8;  // the button's frame and padding
    QString wrapped;
    QString line;
    int lineWidth = 0;
    for (const QChar c : caption) {
        const int advance = metrics.horizontalAdvance(c);
        if (!line.isEmpty() && lineWidth + advance > room) {
            wrapped += line + u'\n';
            line.clear();
            lineWidth = 0;
        }
        line += c;
        lineWidth += advance;
    }
    return wrapped + line;
}

template <class... Ts>
struct Overloaded : Ts... {
    using Ts::operator()...;
};

}  // namespace

MainWindow::MainWindow(std::unique_ptr<WarningSink> warnings, QWidget* parent)
    : QWidget(parent), warnings_(std::move(warnings)), client_(new QWidget(this))
{
    setObjectName(QStringLiteral("Form1"));
    setWindowTitle(QStringLiteral("Form1"));
    const QSize clientSize(px(controls::kClientWidth), px(controls::kClientHeight));
    resize(clientSize);
    usePaperBackground();
    setAutoFillBackground(true);
    client_->setObjectName(QStringLiteral("ClientArea"));
    client_->setGeometry(QRect(QPoint(0, 0), clientSize));

    createArtwork();
    createBoxes();
    createButtons();
    setKeyboardOrder();
    bindCalculators();
    createResponseAction();
    box(controls::kTabOrder.front())->setFocus();
}

MainWindow::~MainWindow() = default;

QLineEdit* MainWindow::box(std::string_view name) const
{
    const std::size_t n = boxNumber(name);
    return n < boxes_.size() ? boxes_[n] : nullptr;
}

void MainWindow::createArtwork()
{
    // Behind every control: it is created first.
    new Schematic(client_);
}

void MainWindow::createBoxes()
{
    for (std::size_t i = 0; i < controls::kBoxes.size(); ++i) {
        const controls::BoxRow& row = controls::kBoxes[i];
        QLineEdit* edit = nullptr;
        if (row.role == controls::Role::Result) {
            auto* result = new ResultBox(client_);
            result->setContextMenuPolicy(Qt::CustomContextMenu);
            connect(result, &QWidget::customContextMenuRequested, this, [this, result, name = row.name](QPoint at) {
                boxMenu(name)->exec(result->mapToGlobal(at));
            });
            connect(result, &QLineEdit::textEdited, this, &MainWindow::followEdit);
            edit = result;
        } else {
            edit = new QLineEdit(client_);
        }
        edit->setObjectName(qs(row.name));
        edit->setAccessibleName(controls::accessibleName(kBoxDescriptions[i]));
        edit->setGeometry(px(row.x), px(row.y), px(row.width), px(controls::kBoxHeight));
        edit->setMaxLength(INT_MAX);
        // The boxes are narrow (41 and 49 pixels): give the digits the room
        // the frame's inner padding would take.
        edit->setTextMargins(-2, 0, -2, 0);
        boxes_[boxNumber(row.name)] = edit;
    }
    tintInputBoxes();
}

void MainWindow::createButtons()
{
    for (const controls::ButtonRow& row : controls::kButtons) {
        auto* button = new QPushButton(client_);
        button->setObjectName(qs(row.name));
        // The caption as one line, whatever the drawn one wraps into.
        button->setAccessibleName(qs(row.caption));
        button->setGeometry(px(row.x), px(row.y), px(row.width), px(row.height));
        button->setAutoDefault(false);
        button->setDefault(false);
        if (row.ownFontPoints > 0)
            button->setFont(captionFont(row.ownFontPoints));
        button->setText(wrappedCaption(qs(row.caption), button->fontMetrics(), button->width()));
    }
    connect(findChild<QPushButton*>(qs(controls::kExitButton)), &QPushButton::clicked, this, &QWidget::close);
}

void MainWindow::setKeyboardOrder()
{
    QWidget* previous = nullptr;
    for (std::string_view name : controls::kTabOrder) {
        auto* control = findChild<QWidget*>(qs(name));
        if (previous)
            setTabOrder(previous, control);
        previous = control;
    }
}

void MainWindow::bindCalculators()
{
    for (const Calculator& calculator : calculators()) {
        auto* button = findChild<QPushButton*>(qs(calculator.button));
        connect(button, &QPushButton::clicked, this, [this, &calculator] { press(calculator); });
    }
}

// The window's own background, seen where it is larger than the client
// area, is the drawings' paper.
void MainWindow::usePaperBackground()
{
    QPalette pal = palette();
    pal.setColor(QPalette::Window, systemColour(SystemColour::HighlightedText, paperPalette(pal)));
    setPalette(pal);
}

void MainWindow::tintInputBoxes()
{
    const QColor tint = systemColour(SystemColour::InactiveCaptionText, palette());
    for (const controls::BoxRow& row : controls::kBoxes) {
        if (row.role != controls::Role::Input)
            continue;
        QLineEdit* edit = box(row.name);
        QPalette pal = edit->palette();
        pal.setColor(QPalette::Base, tint);
        edit->setPalette(pal);
    }
}

// The desktop's colours changed while the window is open: the paper and the
// tint follow them, as the drawings do when they next paint.
bool MainWindow::event(QEvent* event)
{
    const bool handled = QWidget::event(event);  // takes the new palette first
    if (event->type() == QEvent::ApplicationPaletteChange) {
        usePaperBackground();
        tintInputBoxes();
    }
    return handled;
}

void MainWindow::setVisible(bool visible)
{
    if (visible && !fitted_) {
        fitted_ = true;
        fitToScreen();
    }
    QWidget::setVisible(visible);
}

// A window larger than the screen's free area would hide boxes and buttons
// out of reach: it opens as large as that area allows instead, and scrolls.
void MainWindow::fitToScreen()
{
    const QScreen* screen = this->screen();
    if (!isWindow() || !screen || isMaximized() || isFullScreen())
        return;
    create();
    // Until the window system has framed the window, allow for a title bar
    // and borders as the style draws them.
    QMargins frame = windowHandle()->frameMargins();
    if (frame.isNull()) {
        const int border = style()->pixelMetric(QStyle::PM_MdiSubWindowFrameWidth, nullptr, this);
        frame = QMargins(border, style()->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, this) + border, border, border);
    }
    const QSize room = screen->availableGeometry().size().shrunkBy(frame);
    if (room.width() < width() || room.height() < height())
        resize(size().boundedTo(room));
}

void MainWindow::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    if (!scroller_ && (width() < client_->width() || height() < client_->height()))
        scrollClientArea();
    if (scroller_)
        scroller_->setGeometry(rect());
}

void MainWindow::scrollClientArea()
{
    QWidget* focus = focusWidget();
    scroller_ = new QScrollArea(this);
    scroller_->setObjectName(QStringLiteral("ClientScroller"));
    scroller_->setFrameShape(QFrame::NoFrame);
    scroller_->setFocusPolicy(Qt::NoFocus);  // Tab goes from box to box as before
    scroller_->setWidget(client_);           // at its own size: it scrolls, nothing is scaled
    scroller_->setGeometry(rect());
    scroller_->show();
    if (focus)
        focus->setFocus();
}

void MainWindow::press(const Calculator& calculator)
{
    std::vector<std::string> texts;
    texts.reserve(calculator.inputBoxes.size());
    for (std::string_view name : calculator.inputBoxes)
        texts.push_back(box(name)->text().toStdString());
    const std::vector<std::string_view> views(texts.begin(), texts.end());
    std::visit(Overloaded{[this](const WarningSequence& w) { showWarnings(w); },
                          [this, &calculator](Design&& d) { applyDesign(calculator, std::move(d)); }},
               calculate(calculator, views));
}

void MainWindow::showWarnings(const WarningSequence& warnings)
{
    for (std::string_view text : warnings)
        warnings_->showWarning(this, qs(text));
}

void MainWindow::applyDesign(const Calculator& calculator, Design design)
{
    const std::vector<BoxText> texts = boxTexts(design.writes);
    for (const BoxText& t : texts) {
        QLineEdit* edit = box(t.box);
        edit->setText(QString::fromStdString(t.text));
        edit->setCursorPosition(0);  // a value too long for its box shows its leading digits
    }
    for (const FieldWrite& w : design.writes) {
        const std::size_t n = boxNumber(w.box);
        writtenBy_[n] = &calculator;
        written_[n] = w.value;
    }
    design_ = std::move(design);
    designedBy_ = &calculator;
    // Every box an earlier calculation wrote and this one did not is muted.
    for (const controls::BoxRow& row : controls::kBoxes)
        if (row.role == controls::Role::Result)
            describeResult(boxNumber(row.name));
    if (responseShown())
        response_->setDesign(*design_, currentValues(), qs(calculator.title));
}

// The tooltip and the colour of a result box: what it is, the value that
// was written to it, by which calculation, and whether that is the last.
void MainWindow::describeResult(std::size_t number)
{
    auto* result = static_cast<ResultBox*>(boxes_[number]);
    const Calculator* by = writtenBy_[number];
    const BoxDescription& words = kBoxDescriptions[number - 1];
    QString tip = controls::describe(words);
    if (by) {
        const bool current = by == designedBy_;
        tip += QStringLiteral("\n設計値: ") + qs(readableText(written_[number], words.unit));
        tip += current ? QStringLiteral("\n計算: ") + qs(by->title)
                       : QStringLiteral("\n前の計算（") + qs(by->title) + QStringLiteral("）の値");
        result->setMuted(!current);
    }
    result->setToolTip(tip);
}

void MainWindow::followEdit()
{
    if (responseShown())
        response_->refreshShown();
}

BoxValue MainWindow::currentValues() const
{
    return [this](std::string_view name) {
        const QLineEdit* edit = box(name);
        return edit ? parseNumber(edit->text().toStdString()) : 0.0;
    };
}

void MainWindow::createResponseAction()
{
    showResponse_ = new QAction(QStringLiteral("周波数特性を表示"), this);
    showResponse_->setObjectName(QStringLiteral("showResponse"));
    showResponse_->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_R));
    showResponse_->setShortcutContext(Qt::WindowShortcut);
    connect(showResponse_, &QAction::triggered, this, &MainWindow::showResponse);
    addAction(showResponse_);
}

bool MainWindow::responseShown() const { return response_ && response_->widget()->isVisible(); }

void MainWindow::showResponse()
{
    if (!response_) {
        QString failure;
        response_ = createResponseView(this, failure);
        if (!response_) {
            warnings_->showWarning(this, QStringLiteral("周波数特性を表示できません。\n") + failure);
            return;
        }
    }
    // A hidden window did not follow the presses and edits: it catches up.
    if (design_ && !response_->widget()->isVisible())
        response_->setDesign(*design_, currentValues(), qs(designedBy_->title));
    QWidget* window = response_->widget();
    window->show();
    window->raise();
    window->activateWindow();
}

std::string_view MainWindow::drawingAt(const QPoint& clientPosition) const
{
    // The drawing of the nearest box, within reach of its drawing's parts.
    constexpr int kReach = 90;  // pixels
    std::string_view nearest;
    int best = kReach + 1;
    for (std::size_t i = 0; i < controls::kBoxes.size(); ++i) {
        const QRect r = boxes_[boxNumber(controls::kBoxes[i].name)]->geometry();
        const int dx = std::max({r.left() - clientPosition.x(), 0, clientPosition.x() - r.right()});
        const int dy = std::max({r.top() - clientPosition.y(), 0, clientPosition.y() - r.bottom()});
        const int distance = std::max(dx, dy);
        if (distance < best && !kBoxDescriptions[i].drawing.empty()) {
            best = distance;
            nearest = kBoxDescriptions[i].drawing;
        }
    }
    return nearest;
}

const Circuit* MainWindow::circuitOf(std::string_view drawing) const
{
    if (!design_)
        return nullptr;
    for (const Circuit* c : design_->circuits)
        if (c->drawing == drawing)
            return c;
    return nullptr;
}

void MainWindow::addDrawingActions(QMenu& menu, std::string_view drawing)
{
    menu.addAction(showResponse_);
    const Circuit* circuit = circuitOf(drawing);
    QAction* spice = menu.addAction(QStringLiteral("SPICE ネットリストをコピー"));
    QAction* parts = menu.addAction(QStringLiteral("部品表をコピー"));
    spice->setObjectName(QStringLiteral("copySpice"));
    parts->setObjectName(QStringLiteral("copyParts"));
    spice->setEnabled(circuit != nullptr);
    parts->setEnabled(circuit != nullptr);
    if (!circuit)
        return;
    // The design as it is now: a later press makes new menus.
    const Design design = *design_;
    const std::string title = spiceTitle(designedBy_->name, *circuit);
    connect(spice, &QAction::triggered, this, [design, circuit, title] {
        const Network net = resolveNetwork(*circuit, design.impedance, exactValues(design.writes));
        QGuiApplication::clipboard()->setText(qs(spiceDeck(net, defaultGrid(design, kDefaultSweepPoints), title)));
    });
    // The parts as the response window chooses them, or by default E12
    // capacitors and coils on the cores that suit the frequency.
    const PartsOptions options = response_ ? response_->partsOptions() : PartsOptions{};
    connect(parts, &QAction::triggered, this, [design, circuit, options] {
        const CircuitParts list = partsOf(*circuit, exactValues(design.writes), design.centre, options);
        QGuiApplication::clipboard()->setText(qs(partsTableText(list)));
    });
}

std::unique_ptr<QMenu> MainWindow::drawingMenu(std::string_view drawing)
{
    auto menu = std::make_unique<QMenu>(this);
    if (!drawing.empty())
        menu->setTitle(qs(drawing));
    addDrawingActions(*menu, drawing);
    return menu;
}

std::unique_ptr<QMenu> MainWindow::boxMenu(std::string_view name)
{
    QLineEdit* edit = box(name);
    std::unique_ptr<QMenu> menu(edit->createStandardContextMenu());
    menu->addSeparator();
    const BoxDescription* words = findBoxDescription(name);
    addDrawingActions(*menu, words ? words->drawing : std::string_view{});
    return menu;
}

void MainWindow::contextMenuEvent(QContextMenuEvent* event)
{
    const QPoint at = client_->mapFrom(this, event->pos());
    drawingMenu(drawingAt(at))->exec(event->globalPos());
}

}  // namespace lcf
