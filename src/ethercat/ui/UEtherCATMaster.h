#pragma once
// The EtherCAT master dialog: the slave list of the active configuration,
// the process data and CoE objects of the selected slave, and their places
// in the exchange array. Each showing starts from EtherCAT_Master.xml; OK
// checks and saves it, Cancel leaves it alone.

#include "app/ui/QxDialog.h"
#include "ethercat/master/EtherCATSlaves.h"
#include "table/TableModel.h"

#include <functional>

class QLabel;
class QSplitter;
class QTabWidget;

namespace qx {

class TAdv_Grid;
class TFEtherCATMaster_SelectDev;
class TRead_Only_Columns_Model;

class TFEtherCATMaster : public TQX_Dialog {
    Q_OBJECT
public:
    explicit TFEtherCATMaster(QWidget *parent = nullptr);
    ~TFEtherCATMaster() override;
    void Set_Lang() override;
    void FormShow() override;

    // The slaves, in the user's order.
    TDevList DevList;
    // The slave (from 0) whose process data and CoE objects the lower grids
    // show, -1 for none.
    int Ind_Server = -1;

    // Dialogs of other parts, set by the owner. Each gets the slave to edit
    // and returns true when it changed the slave.
    std::function<bool(QWidget *parent, TESI_File &slave)> On_Slots_Config;
    std::function<bool(QWidget *parent, TESI_File &slave)> On_PDO_Map;
    // Fills the empty places of slave (from 0) in one direction; true when it
    // changed anything. The Auto Pos button shows only when this is set.
    std::function<bool(QWidget *parent, TDevList &slaves, int slave, bool input)> On_Auto_Pos;

    // Operations behind the buttons.
    void Show_Data();
    void Add_EtherCAT_Slave();
    void Remove_EtherCAT_Slave();
    void EtherCAT_Slave_Move_Up();
    void EtherCAT_Slave_Move_Down();
    void PDO_Mapping_Config();
    void Slots_Config();
    void Auto_Pos();
    // OK: copies the grids back, checks, saves and closes; false (after the
    // message) when the dialog stays open.
    bool Btn_OKClick();

    // The slave grid's current row, from 1; 0 when none.
    int Selected_Row() const;
    // Makes row (from 1) current and shows that slave's grids.
    void Select_Row(int row);
    // Copies every grid's edits back into the slaves.
    void Save_Grids();

    TFEtherCATMaster_SelectDev *SelectDev;

    TAdv_Grid *EtherCAT_Devices;
    TAdv_Grid *ACG_EtherCATM_PD_Input;
    TAdv_Grid *ACG_EtherCATM_PD_Output;
    TAdv_Grid *ACG_EtherCATM_COE_Object;
    QPushButton *Btn_Add, *Btn_Delete, *Btn_Move_Up, *Btn_Move_Down, *Btn_PDO_Map, *Btn_Slots_Config;
    QPushButton *Btn_Auto_Pos;
    QPushButton *Btn_Delete_Row, *Btn_Insert_Row, *Btn_Copy_Row, *Btn_Paste_Row;
    QTabWidget *PC_Main, *PC_Process_Data;
    QWidget *TS_Process_Data, *TS_CoE_Object, *TS_PD_Input, *TS_PD_Output;
    QSplitter *Splitter1;

private:
    QMetaObject::Connection m_focusWatch; // edits copied back when a grid loses the focus
    void Show_Devices();
    void Show_ProcessData();
    void Show_CoE();
    void Show_Button();
    void Show_Lower_Grids();
    void Save_Lower_Grids();
    TESI_File *Selected_Slave();
    int Choose_Device(const TESI_File &decoded);
    QString Project_Folder() const;
    void Build_Columns();
    // A fresh model for a lower grid, filled while no view watches it.
    void Put_Rows(TAdv_Grid *grid, TRead_Only_Columns_Model *&model, int which, const std::vector<QStringList> &rows,
                  bool &dirty);
    void Size_Columns(TAdv_Grid *grid);

    QLabel *L_Devices, *L_Process_Data, *L_CoE_Object;
    TRead_Only_Columns_Model *m_devices = nullptr;
    TRead_Only_Columns_Model *m_pd[2] = {nullptr, nullptr}; // input, output
    TRead_Only_Columns_Model *m_coe = nullptr;
    bool m_pd_dirty[2] = {false, false};
    bool m_coe_dirty = false;
    QList<TColumn_Def> m_columns[4]; // slave, input, output, CoE
    int m_pd_page = 0; // the process-data page the user chose: 0 inputs, 1 outputs
    QString m_open_folder;
    QString m_load_error; // EtherCAT_Master.xml could not be read: OK must not write over it
};

} // namespace qx
