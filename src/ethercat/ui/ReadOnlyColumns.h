#pragma once
// A table model whose listed columns the user cannot edit: the EtherCAT
// grids mix values from the ESI file with the user's own.

#include "table/TableModel.h"

#include <QSet>

namespace qx {

class TRead_Only_Columns_Model final : public TTable_Model {
public:
    TRead_Only_Columns_Model(QList<TColumn_Def> columns, int dataRows, QSet<int> readOnly, QObject *parent = nullptr)
        : TTable_Model(std::move(columns), dataRows, parent), m_read_only(std::move(readOnly))
    {
    }
    // Columns counted from 1; a read-only check box does not toggle either.
    Qt::ItemFlags flags(const QModelIndex &index) const override
    {
        if (index.isValid() && m_read_only.contains(index.column() + 1))
            return Qt::ItemIsEnabled | Qt::ItemIsSelectable;
        return TTable_Model::flags(index);
    }

private:
    QSet<int> m_read_only;
};

} // namespace qx
