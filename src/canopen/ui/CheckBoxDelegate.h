#pragma once
// Draws a check-box cell as a box centred in the cell, and toggles it on a
// click on the box or on Space. (The usual delegate puts the box at the
// cell's left edge, beside text such a cell never has.)

#include <QStyledItemDelegate>

namespace qx {

class TCheck_Box_Delegate final : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    bool editorEvent(QEvent *event, QAbstractItemModel *model, const QStyleOptionViewItem &option,
                     const QModelIndex &index) override;

private:
    QRect Box_Rect(const QStyleOptionViewItem &option) const;
};

} // namespace qx
