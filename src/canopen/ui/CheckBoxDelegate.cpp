/*
 * Paints a check-box cell as the style's item background with the indicator centred in it, and
 * flips the cell's check state through the model. Box_Rect is shared by painting and hit-testing,
 * so the clickable area is exactly the drawn box. Metrics come from the view's style. The value is
 * read from the index on every event and written back with setData on CheckStateRole, so the model
 * stays the only holder of the state.
 */
#include "canopen/ui/CheckBoxDelegate.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QStyle>

namespace qx {

static QStyle *Style_Of(const QStyleOptionViewItem &option)
{
    // With no widget in the option, the application style supplies the metrics and drawing.
    return option.widget ? option.widget->style() : QApplication::style();
}

QRect TCheck_Box_Delegate::Box_Rect(const QStyleOptionViewItem &option) const
{
    QStyle *style = Style_Of(option);
    const int w = style->pixelMetric(QStyle::PM_IndicatorWidth, &option, option.widget);
    const int h = style->pixelMetric(QStyle::PM_IndicatorHeight, &option, option.widget);
    // Centred by integer halving: a 100x24 cell with a 13x13 indicator gives the box at x 43, y 5
    // inside the cell.
    return QStyle::alignedRect(option.direction, Qt::AlignCenter, QSize(w, h), option.rect);
}

void TCheck_Box_Delegate::paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    QStyleOptionViewItem cell = option;
    initStyleOption(&cell, index);
    // Taken before the indicator feature is cleared below, because that step would otherwise hide
    // the state from the box drawn afterwards.
    const Qt::CheckState state = cell.checkState;
    // The cell's background and focus as usual, without the box at its left.
    cell.features &= ~QStyleOptionViewItem::HasCheckIndicator;
    cell.text.clear();
    QStyle *style = Style_Of(option);
    style->drawControl(QStyle::CE_ItemViewItem, &cell, painter, option.widget);

    QStyleOptionViewItem box = option;
    box.rect = Box_Rect(option);
    // The cell has already drawn the focus frame. Any state other than Checked, partial included,
    // is drawn as off.
    box.state = option.state & ~QStyle::State_HasFocus;
    box.state |= state == Qt::Checked ? QStyle::State_On : QStyle::State_Off;
    style->drawPrimitive(QStyle::PE_IndicatorItemViewItemCheck, &box, painter, option.widget);
}

QSize TCheck_Box_Delegate::sizeHint(const QStyleOptionViewItem &option, const QModelIndex &) const
{
    QStyle *style = Style_Of(option);
    const int w = style->pixelMetric(QStyle::PM_IndicatorWidth, &option, option.widget);
    const int h = style->pixelMetric(QStyle::PM_IndicatorHeight, &option, option.widget);
    // Padding of 8 pixels across and 4 down, so a 13x13 indicator asks for 21x17.
    return {w + 8, h + 4};
}

bool TCheck_Box_Delegate::editorEvent(QEvent *event, QAbstractItemModel *model, const QStyleOptionViewItem &option,
                                      const QModelIndex &index)
{
    // Cells that are not checkable or not enabled are left to the view's default handling.
    if (!(index.flags() & Qt::ItemIsUserCheckable) || !(index.flags() & Qt::ItemIsEnabled)) return false;
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
        // Taken here so that a quick second click toggles again rather than opening anything.
        return static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton
               && Box_Rect(option).contains(static_cast<QMouseEvent *>(event)->position().toPoint());
    case QEvent::MouseButtonRelease: {
        const auto *mouse = static_cast<QMouseEvent *>(event);
        // The toggle happens on release, and only when the release is a left button inside the
        // box.
        if (mouse->button() != Qt::LeftButton || !Box_Rect(option).contains(mouse->position().toPoint())) return false;
        break;
    }
    case QEvent::KeyPress: {
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (key != Qt::Key_Space && key != Qt::Key_Select) return false;
        break;
    }
    default:
        return false;
    }
    // Anything other than Checked becomes Checked. The return is setData's result, so a model that
    // refuses the change reports the event as unhandled.
    const bool checked = index.data(Qt::CheckStateRole).toInt() == Qt::Checked;
    return model->setData(index, checked ? Qt::Unchecked : Qt::Checked, Qt::CheckStateRole);
}

} // namespace qx
