// The window on a screen smaller than itself (1024 x 768, set by the test's
// platform configuration): it opens within the screen, its client area
// keeps its own size and places and scrolls, and every box and button can
// be reached and clicked.

#include "tests/window/window_fixture.h"
#include "main_window/application.h"
#include "main_window/control_table.h"

#include <QApplication>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QtTest>

namespace {

using lcf::px;
using lcf::qs;

class SmallScreenTest : public lcf::testing::WindowTest {
    Q_OBJECT

    QScrollArea* scroller() const { return window->findChild<QScrollArea*>(); }

    // Moves the scroll bars until the control shows whole, then clicks its
    // middle, as a person with a mouse would.
    void reachAndClick(QWidget* control)
    {
        const QWidget* viewport = scroller()->viewport();
        const QRect place(control->mapTo(window->clientArea(), QPoint(0, 0)), control->size());
        auto scrollTo = [](QScrollBar* bar, int from, int to, int room) {
            if (to >= bar->value() + room)
                bar->setValue(to - room + 1);
            if (from < bar->value())
                bar->setValue(from);
        };
        scrollTo(scroller()->horizontalScrollBar(), place.left(), place.right(), viewport->width());
        scrollTo(scroller()->verticalScrollBar(), place.top(), place.bottom(), viewport->height());
        QCoreApplication::processEvents();
        const QRect shown(control->mapTo(window.get(), QPoint(0, 0)), control->size());
        const QRect visible(viewport->mapTo(window.get(), QPoint(0, 0)), viewport->size());
        QVERIFY2(visible.contains(shown), qPrintable(control->objectName()));
        QTest::mouseClick(window->windowHandle(), Qt::LeftButton, {}, shown.center());
    }

private slots:
    void initTestCase() { lcf::setUpApplication(); }

    void init() { QVERIFY(openActiveWindow()); }

    void cleanup() { window.reset(); }

    void windowOpensWithinTheScreenAndScrolls()
    {
        const QRect available = window->screen()->availableGeometry();
        QCOMPARE(available.size(), QSize(1024, 768));
        QVERIFY(window->frameGeometry().width() <= available.width());
        QVERIFY(window->frameGeometry().height() <= available.height());
        QVERIFY(scroller());
        QVERIFY(scroller()->horizontalScrollBar()->maximum() > 0);
        QVERIFY(scroller()->verticalScrollBar()->maximum() > 0);
    }

    // What scrolls is the client area as drawn, nothing moved or scaled.
    void clientAreaKeepsItsSizeAndPlaces()
    {
        QCOMPARE(window->windowTitle(), QStringLiteral("Form1"));
        QCOMPARE(window->clientArea()->size(),
                 QSize(px(lcf::controls::kClientWidth), px(lcf::controls::kClientHeight)));
        for (const auto& row : lcf::controls::kBoxes)
            QCOMPARE(box(row.name)->geometry(),
                     QRect(px(row.x), px(row.y), px(row.width), px(lcf::controls::kBoxHeight)));
        for (const auto& row : lcf::controls::kButtons)
            QCOMPARE(button(row.name)->geometry(), QRect(px(row.x), px(row.y), px(row.width), px(row.height)));
    }

    void focusStartsInTheFirstBoxAndTabKeepsItsOrder()
    {
        QCOMPARE(QApplication::focusWidget(), box("Text1"));
        for (std::size_t i = 1; i < lcf::controls::kTabOrder.size(); ++i) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            QCOMPARE(QApplication::focusWidget()->objectName(), qs(lcf::controls::kTabOrder[i]));
        }
    }

    void everyBoxCanBeReachedAndClicked()
    {
        for (const auto& row : lcf::controls::kBoxes) {
            reachAndClick(box(row.name));
            QCOMPARE(QApplication::focusWidget(), box(row.name));
        }
    }

    // Every calculation button, scrolled to and clicked, runs its
    // calculator; the exit button, last, closes the window.
    void buttonsCanBeReachedAndPressed()
    {
        for (const auto& row : lcf::controls::kButtons) {
            if (row.name == lcf::controls::kExitButton)
                continue;
            const lcf::Calculator* calculator = nullptr;
            for (const lcf::Calculator& c : lcf::calculators())
                if (c.button == row.name)
                    calculator = &c;
            QVERIFY2(calculator, row.name.data());
            type(lcf::testing::workedInputs(*calculator));
            const auto before = allTexts();
            reachAndClick(button(row.name));
            QVERIFY2(warnings.isEmpty(), row.name.data());
            QVERIFY2(allTexts() != before, row.name.data());
        }
        reachAndClick(button(lcf::controls::kExitButton));
        QVERIFY(!window->isVisible());
    }
};

}  // namespace

QTEST_MAIN(SmallScreenTest)
#include "small_screen_test.moc"
