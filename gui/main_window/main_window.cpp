#include "main_window/main_window.h"

#include "main_window/box_descriptions.h"
#include "designer_windows/coupled_window.h"
#include "designer_windows/ladder_window.h"
#include "main_window/colours.h"
#include "main_window/control_table.h"
#include "artwork/fonts.h"
#include "artwork/qstring_view.h"
#include "main_window/input_box.h"
#include "main_window/response_module.h"
#include "main_window/result_box.h"
#include "main_window/schematic.h"

#include "design/readable_value.h"
#include "numtext/display_mask.h"
#include "network/netlist.h"
#include "parts/parts_list.h"
#include "numtext/parse_number.h"
#include "sheet/sheet.h"

#include <QAction>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QCoreApplication>
#include <QCursor>
#include <QEvent>
#include <QFileDialog>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QIcon>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QStyle>
#include <QTimer>
#include <QWindow>

#include <algorithm>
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

// The height of a caption's lines, one above another.
int captionHeight(const QString& wrapped, const QFontMetrics& metrics)
{
    return int(wrapped.count(u'\n')) * metrics.lineSpacing() + metrics.height();
}

constexpr double kSmallestButtonPoints = 5;

// True when a step of the circuit names the box.
bool namesBox(const Circuit& circuit, std::string_view box)
{
    return std::any_of(circuit.steps.begin(), circuit.steps.end(), [box](const Step& s) {
        return s.tap.upper == box || s.tap.lower == box
            || std::any_of(s.arm.begin(), s.arm.end(), [box](const PartGroup& g) { return g.coil == box || g.capacitor == box; });
    });
}

template <class... Ts>
struct Overloaded : Ts... {
    using Ts::operator()...;
};
// Spelled out for compilers without class template argument deduction for
// aggregates (Clang before 17).
template <class... Ts>
Overloaded(Ts...) -> Overloaded<Ts...>;

}  // namespace

MainWindow::MainWindow(std::unique_ptr<WarningSink> warnings, QWidget* parent)
    : QWidget(parent), warnings_(std::move(warnings)), client_(new QWidget(this)),
      questions_(std::make_unique<DialogFileQuestions>())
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
    createDesignerActions();
    createFileActions();
    createSheetAction();
    box(controls::kTabOrder.front())->setFocus();
}

MainWindow::~MainWindow() = default;

QLineEdit* MainWindow::box(std::string_view name) const
{
    const std::size_t n = boxNumber(name);
    return n < boxes_.size() ? boxes_[n] : nullptr;
}

// The icon the installation puts in the desktop's icon theme, or, where the
// program runs uninstalled, the same picture compiled in. Set once the
// window is on its way to the screen: reading a picture of the theme (and
// loading the SVG reader) is no part of the first paint.
void MainWindow::setIcon()
{
    setWindowIcon(QIcon::fromTheme(QStringLiteral(LCF_APP_ID), QIcon(QStringLiteral(":/lcfilter/icon.svg"))));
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
            connect(result, &QLineEdit::textEdited, this, [this, n = boxNumber(row.name)] { followEdit(n); });
            result->installEventFilter(this);  // its tooltip
            edit = result;
        } else {
            edit = new InputBox(kBoxDescriptions[i], client_);
        }
        // Whatever the input method, digits come half-width, the only ones
        // a box reads; nothing typed is refused.
        edit->setInputMethodHints(Qt::ImhPreferNumbers | Qt::ImhPreferLatin);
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
        // The caption font at the size the button was drawn for, whatever the
        // desktop's font and dpi; smaller where a stand-in face would not fit.
        QFont font = captionFont(row.ownFontPoints > 0 ? row.ownFontPoints : kCaptionPoints, false, button->logicalDpiY());
        QString text = wrappedCaption(qs(row.caption), QFontMetrics(font), button->width());
        while (captionHeight(text, QFontMetrics(font)) > button->height() - 2 && font.pointSizeF() > kSmallestButtonPoints) {
            font.setPointSizeF(font.pointSizeF() - 0.25);
            text = wrappedCaption(qs(row.caption), QFontMetrics(font), button->width());
        }
        button->setFont(font);
        button->setText(text);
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
        QTimer::singleShot(0, this, &MainWindow::setIcon);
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
    std::visit(Overloaded{[this, &calculator](const WarningSequence& w) {
                              markStale(calculator);
                              showWarnings(w);
                          },
                          [this, &calculator](Design&& d) { applyDesign(calculator, std::move(d)); }},
               calculate(calculator, views));
    designName_->start();  // a failed press changes no box, but what stands
}

// A failed press leaves the calculator's boxes as they were, from inputs
// that are no longer there: they are muted until its next press succeeds.
void MainWindow::markStale(const Calculator& calculator)
{
    if (std::find(stale_.begin(), stale_.end(), &calculator) == stale_.end())
        stale_.push_back(&calculator);
    for (std::size_t n = 1; n < writtenBy_.size(); ++n)
        if (writtenBy_[n] == &calculator)
            describeResult(n);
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
        writtenText_[boxNumber(t.box)] = edit->text();
    }
    for (const FieldWrite& w : design.writes) {
        const std::size_t n = boxNumber(w.box);
        writtenBy_[n] = &calculator;
        written_[n] = w;
    }
    design_ = std::move(design);
    designedBy_ = &calculator;
    std::erase(pressOrder_, &calculator);
    pressOrder_.push_back(&calculator);
    std::erase(stale_, &calculator);
    // Every box an earlier calculation wrote and this one did not is muted.
    for (const controls::BoxRow& row : controls::kBoxes)
        if (row.role == controls::Role::Result)
            describeResult(boxNumber(row.name));
    if (responseShown())
        response_->setDesign(*design_, currentValues(), qs(calculator.title));
}

// The tooltip and the look of a result box: what it is, the value that was
// written to it (or why it was left empty), whether its text is rounded
// beyond recognition, by which calculation, and whether that is the last
// and still matches the inputs; withVerdicts, whether a circuit of the
// last calculation that it belongs to cannot be built.
void MainWindow::describeResult(std::size_t number, bool withVerdicts)
{
    auto* result = static_cast<ResultBox*>(boxes_[number]);
    const Calculator* by = writtenBy_[number];
    const BoxDescription& words = kBoxDescriptions[number - 1];
    QString tip = controls::describe(words);
    bool rounded = false;
    if (by) {
        const FieldWrite& w = written_[number];
        if (w.mask.pattern.empty()) {
            if (!w.blankReason.empty())
                tip += u'\n' + qs(w.blankReason);
        } else {
            tip += QStringLiteral("\n設計値: ") + qs(readableText(w.value, words.unit));
            // Only the text the calculation wrote: an edited one is the user's.
            const std::string text = result->text().toStdString();
            rounded = text == formatWithMask(w.value, w.mask) && roundedBeyondRecognition(w.value, text);
            if (rounded)
                tip += QStringLiteral("\n表示は丸めた値で、設計値と1%以上違います");
        }
        const bool current = by == designedBy_;
        const bool stale = std::find(stale_.begin(), stale_.end(), by) != stale_.end();
        if (stale)
            tip += QStringLiteral("\n前の計算（") + qs(by->title) + QStringLiteral("）の値で、いまの入力と合っていません");
        else
            tip += current ? QStringLiteral("\n計算: ") + qs(by->title)
                           : QStringLiteral("\n前の計算（") + qs(by->title) + QStringLiteral("）の値");
        result->setMuted(!current || stale);
        if (current && withVerdicts)
            tip += verdictLines(kBoxDescriptions[number - 1].box);
    }
    result->setRounded(rounded);
    result->setToolTip(tip);
}

// "\n製作困難: 〈reasons〉" for each circuit of the last calculation the box
// belongs to that cannot be built, its drawing named where there are
// several; the parts chosen as the response window chooses them, or by
// default. Empty when every such circuit can be built.
QString MainWindow::verdictLines(std::string_view box) const
{
    if (!design_)
        return {};
    std::vector<const Circuit*> circuits;
    for (const Circuit* c : design_->circuits)
        if (namesBox(*c, box))
            circuits.push_back(c);
    const PartsOptions options = response_ ? response_->partsOptions() : PartsOptions{};
    QString lines;
    for (const Circuit* c : circuits) {
        const CircuitParts parts =
            partsOf(model::fromDesign(*design_, *c, exactValues(design_->writes)), designWorking(*design_), options);
        if (parts.verdict != Verdict::Impractical)
            continue;
        lines += u'\n';
        if (circuits.size() > 1)
            lines += qs(c->drawing) + u' ';
        lines += qs(verdictText(parts));
    }
    return lines;
}

// A result box's tooltip is asked for: the verdicts of its circuits, chosen
// now, with the parts options as they are now.
bool MainWindow::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::ToolTip)
        if (const std::size_t n = boxNumber(watched->objectName().toStdString()); n > 0 && n < boxes_.size() && boxes_[n] == watched)
            describeResult(n, true);
    if (event->type() == QEvent::MouseButtonPress)  // a result box's drawing is the one last clicked
        if (const BoxDescription* words = findBoxDescription(watched->objectName().toStdString()); words && !words->drawing.empty())
            lastDrawing_ = words->drawing;
    return QWidget::eventFilter(watched, event);
}

void MainWindow::followEdit(std::size_t number)
{
    describeResult(number);
    if (responseShown())
        response_->refreshShown();
}

BoxValue MainWindow::currentValues() const
{
    return [this](std::string_view name) {
        const QLineEdit* edit = box(name);
        return edit ? parseShownNumber(edit->text().toStdString()) : 0.0;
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

void MainWindow::createDesignerActions()
{
    showCoupled_ = new QAction(QStringLiteral("結合共振器BPF設計"), this);
    showCoupled_->setObjectName(QStringLiteral("showCoupledDesigner"));
    showCoupled_->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_K));
    showCoupled_->setShortcutContext(Qt::WindowShortcut);
    connect(showCoupled_, &QAction::triggered, this, &MainWindow::showCoupledDesigner);
    addAction(showCoupled_);
    showLadder_ = new QAction(QStringLiteral("LCフィルター設計…"), this);
    showLadder_->setObjectName(QStringLiteral("showLadderDesigner"));
    showLadder_->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_L));
    showLadder_->setShortcutContext(Qt::WindowShortcut);
    connect(showLadder_, &QAction::triggered, this, &MainWindow::showLadderDesigner);
    addAction(showLadder_);
}

void MainWindow::createSheetAction()
{
    printSheet_ = new QAction(QStringLiteral("製作シートを印刷…"), this);
    printSheet_->setObjectName(QStringLiteral("printSheetUnderMouse"));
    printSheet_->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_P));
    printSheet_->setShortcutContext(Qt::WindowShortcut);
    connect(printSheet_, &QAction::triggered, this, [this] {
        const std::string_view under = drawingAt(client_->mapFromGlobal(QCursor::pos()));
        printSheet(under.empty() ? lastDrawing_ : under);
    });
    addAction(printSheet_);
}

sheet::Sheet MainWindow::sheetOf(const Circuit& circuit) const
{
    const PartsOptions options = response_ ? response_->partsOptions() : PartsOptions{};
    sheet::Sheet s = sheet::calculatorSheet(*designedBy_, currentValues(), *design_, circuit, options,
                                            sheet::lossesShownIn(response_));
    s.tolerance = sheet::toleranceShownIn(response_);
    return s;
}

void MainWindow::printSheet(std::string_view drawing)
{
    if (const Circuit* circuit = circuitOf(drawing)) {
        sheet::printSheet(this, sheetOf(*circuit));
    }
}

bool MainWindow::saveSheet(std::string_view drawing, const QString& path)
{
    const Circuit* circuit = circuitOf(drawing);
    if (!circuit)
        return false;
    QString error;
    if (sheet::writePdf(path, sheetOf(*circuit), error))
        return true;
    warnings_->showWarning(this, QStringLiteral("製作シートを保存できません。\n") + path + u'\n' + error);
    return false;
}

void MainWindow::showCoupledDesigner()
{
    const auto input = [this](std::string_view name) { return parseNumber(box(name)->text().toStdString()); };
    openCoupledDesigner(input("Text13"), input("Text14"), input("Text15"));
}

void MainWindow::openCoupledDesigner(double f0, double bw, double r)
{
    DesignerWindow* window = designerWindow("coupled");
    coupled_->setBandPass(f0, bw, r);
    window->show();
    window->raise();
    window->activateWindow();
}

void MainWindow::showLadderDesigner()
{
    DesignerWindow* window = designerWindow("ladder");
    const auto input = [this](std::string_view name) { return parseNumber(box(name)->text().toStdString()); };
    ladder_->setBandPass(input("Text13"), input("Text14"), input("Text15"));
    window->show();
    window->raise();
    window->activateWindow();
}

DesignerWindow* MainWindow::designerWindow(std::string_view name)
{
    const auto made = [this](DesignerWindow* window) {
        window->setResponseSource([this] { return loadResponse(); });
        window->setPartsOptions(response_ ? response_->partsOptions() : PartsOptions{});
        return window;
    };
    if (name == "coupled")
        return coupled_ ? coupled_ : made(coupled_ = new CoupledDesignerWindow(this));
    return ladder_ ? ladder_ : made(ladder_ = new LadderDesignerWindow(this));
}

bool MainWindow::responseShown() const { return response_ && response_->widget()->isVisible(); }

ResponseView* MainWindow::loadResponse()
{
    if (!response_) {
        QString failure;
        response_ = createResponseView(this, failure);
        if (!response_) {
            warnings_->showWarning(this, QStringLiteral("周波数特性を表示できません。\n") + failure);
            return nullptr;
        }
        // Where no circuit of a press can be built, the response window
        // offers the coupled designer with the same band.
        response_->setOpenDesignerHandler([this](double f0, double bw, double r) { openCoupledDesigner(f0, bw, r); });
        // The designers' parts lists follow the options the parts are chosen by.
        response_->setPartsOptionsHandler([this](const PartsOptions& options) {
            for (DesignerWindow* d : std::initializer_list<DesignerWindow*>{coupled_, ladder_})
                if (d)
                    d->setPartsOptions(options);
        });
        // The design's file holds the options: the title's mark follows them.
        response_->setOptionsHandler([this] { designName_->start(); });
    }
    return response_;
}

void MainWindow::showResponse()
{
    if (!loadResponse())
        return;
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
    if (drawing == kLadder2 || drawing == kLadder3 || drawing == kLadder5 || drawing == kCoupledPair
        || drawing == kCoupledTriple)
        menu.addAction(showCoupled_);
    menu.addAction(showLadder_);
    const Circuit* circuit = circuitOf(drawing);
    // Each copy as designed or as shown: "copySpice" with "copySpiceDesigned"
    // and "copySpiceShown", and the same for "copyParts".
    const auto copyMenu = [&menu, circuit](const QString& title, const QString& name) {
        QMenu* sub = menu.addMenu(title);
        sub->menuAction()->setObjectName(name);
        sub->menuAction()->setEnabled(circuit != nullptr);
        sub->addAction(QStringLiteral("設計値"))->setObjectName(name + QStringLiteral("Designed"));
        sub->addAction(QStringLiteral("表示値"))->setObjectName(name + QStringLiteral("Shown"));
        return std::pair{sub->actions()[0], sub->actions()[1]};
    };
    const auto [spiceDesigned, spiceShown] = copyMenu(QStringLiteral("SPICE ネットリストをコピー"), QStringLiteral("copySpice"));
    const auto [partsDesigned, partsShown] = copyMenu(QStringLiteral("部品表をコピー"), QStringLiteral("copyParts"));
    QAction* print = menu.addAction(QStringLiteral("製作シートを印刷…"));
    print->setObjectName(QStringLiteral("printSheet"));
    QAction* save = menu.addAction(QStringLiteral("PDF に保存…"));
    save->setObjectName(QStringLiteral("saveSheet"));
    for (QAction* a : {print, save})
        a->setEnabled(circuit != nullptr);
    addFileMenu(menu);
    if (!circuit)
        return;
    lastDrawing_ = circuit->drawing;
    connect(print, &QAction::triggered, this, [this, drawing = circuit->drawing] { printSheet(drawing); });
    connect(save, &QAction::triggered, this, [this, drawing = circuit->drawing, id = circuit->id] {
        const QString path = QFileDialog::getSaveFileName(this, QStringLiteral("製作シートを PDF に保存"),
                                                          QStringLiteral("製作シート_") + qs(id) + QStringLiteral(".pdf"),
                                                          QStringLiteral("PDF (*.pdf)"));
        if (!path.isEmpty())
            saveSheet(drawing, path);
    });
    // The design as it is now: a later press makes new menus. The shown
    // values are read when the entry is chosen.
    const Design design = *design_;
    const std::string title = spiceTitle(designedBy_->name, *circuit);
    const auto copyDeck = [design, circuit](const BoxValue& value, const std::string& deckTitle, ValuesKind kind) {
        const Network net = resolveNetwork(*circuit, design.impedance, value);
        QGuiApplication::clipboard()->setText(qs(spiceDeck(net, defaultGrid(design, kDefaultSweepPoints), deckTitle, {}, kind)));
    };
    connect(spiceDesigned, &QAction::triggered, this,
            [copyDeck, design, title] { copyDeck(exactValues(design.writes), title, ValuesKind::Exact); });
    connect(spiceShown, &QAction::triggered, this,
            [this, copyDeck, title] { copyDeck(currentValues(), title + " 表示値", ValuesKind::Shown); });
    // The parts as the response window chooses them, or by default E12
    // capacitors and coils on the cores that suit the frequency.
    const PartsOptions options = response_ ? response_->partsOptions() : PartsOptions{};
    const auto copyParts = [design, circuit, options](const BoxValue& value) {
        QGuiApplication::clipboard()->setText(
            qs(partsTableText(partsOf(model::fromDesign(design, *circuit, value), designWorking(design), options))));
    };
    connect(partsDesigned, &QAction::triggered, this, [copyParts, design] { copyParts(exactValues(design.writes)); });
    connect(partsShown, &QAction::triggered, this, [this, copyParts] { copyParts(currentValues()); });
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

void MainWindow::mousePressEvent(QMouseEvent* event)
{
    if (const std::string_view drawing = drawingAt(client_->mapFrom(this, event->pos())); !drawing.empty())
        lastDrawing_ = drawing;
    QWidget::mousePressEvent(event);
}

void MainWindow::contextMenuEvent(QContextMenuEvent* event)
{
    const QPoint at = client_->mapFrom(this, event->pos());
    drawingMenu(drawingAt(at))->exec(event->globalPos());
}

}  // namespace lcf
