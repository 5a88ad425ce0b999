#pragma once

#include "artwork/artwork_table.h"

#include <QImage>
#include <QWidget>

namespace lcf {

// The static drawings behind the text boxes and buttons: the paper, the
// background picture, then every label, symbol picture and line of the
// artwork table, painted from the back of the stacking order to its front.
// One widget that paints, not a widget per item; it takes no focus and no
// click.
class Schematic final : public QWidget {
    Q_OBJECT

public:
    explicit Schematic(QWidget* clientArea);

protected:
    void paintEvent(QPaintEvent* event) override;
};

// One of the four symbol pictures, black on white, at its natural size.
[[nodiscard]] const QImage& symbolImage(artwork::Symbol symbol);

}  // namespace lcf
