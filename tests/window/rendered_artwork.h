#pragma once

// Where the artwork lands in a rendered window, and what lies in front of
// what: for tests that read the pixels of the drawings.

#include "artwork/artwork_table.h"
#include "main_window/main_window.h"
#include "artwork/qstring_view.h"
#include "main_window/schematic.h"
#include "artwork/twips.h"

#include <QImage>
#include <QLineEdit>
#include <QPushButton>
#include <QRect>

#include <algorithm>
#include <vector>

namespace lcf::testing {

// The row of that name; a test that names a row the table lacks stops here.
template <class Row, std::size_t N>
const Row& row(const std::array<Row, N>& table, const QString& name)
{
    const auto it = std::find_if(table.begin(), table.end(), [&](const Row& r) { return qs(r.name) == name; });
    if (it == table.end())
        qFatal("no artwork row %s", qPrintable(name));
    return *it;
}

inline QRect labelRect(const artwork::LabelRow& r) { return QRect(px(r.x), px(r.y), px(r.width), px(r.height)); }
inline QRect imageRect(const artwork::ImageRow& r) { return QRect(QPoint(px(r.x), px(r.y)), symbolImage(r.symbol).size()); }

// Generously: every pixel a line of either width could touch.
inline QRect lineBounds(const artwork::LineRow& r)
{
    return QRect(QPoint(std::min(px(r.x1), px(r.x2)), std::min(px(r.y1), px(r.y2))),
                 QPoint(std::max(px(r.x1), px(r.x2)), std::max(px(r.y1), px(r.y2))))
        .adjusted(-1, -1, 1, 1);
}

inline QString at(const QPoint& p) { return QStringLiteral("(%1, %2)").arg(p.x()).arg(p.y()); }

// The client area as it shows, one image pixel to one window pixel.
inline QImage render(const MainWindow& window)
{
    return window.clientArea()->grab().toImage().convertToFormat(QImage::Format_RGB32);
}

// The text boxes and buttons, in client-area coordinates.
inline QList<QRect> controlRects(const MainWindow& window)
{
    QList<QRect> rects;
    for (const QWidget* w : window.findChildren<QLineEdit*>())
        rects.append(w->geometry());
    for (const QWidget* w : window.findChildren<QPushButton*>())
        rects.append(w->geometry());
    return rects;
}

// What lies where, by stacking place: 0 for the text boxes and buttons, in
// front of all the artwork.
class Covers {
public:
    explicit Covers(const MainWindow& window)
    {
        for (const QRect& r : controlRects(window))
            covers_.push_back({r, 0});
        for (const artwork::LabelRow& r : artwork::kLabels)
            covers_.push_back({labelRect(r), r.stack});
        for (const artwork::ImageRow& r : artwork::kImages)
            covers_.push_back({imageRect(r), r.stack});
        for (const artwork::LineRow& r : artwork::kLines)
            covers_.push_back({lineBounds(r), r.stack});
    }

    // Whether anything in front of the given stacking place lies over p.
    bool inFrontOf(int stack, const QPoint& p) const
    {
        return std::any_of(covers_.begin(), covers_.end(),
                           [&](const Cover& c) { return c.stack < stack && c.rect.contains(p); });
    }

private:
    struct Cover {
        QRect rect;
        int stack;
    };
    std::vector<Cover> covers_;
};

}  // namespace lcf::testing
