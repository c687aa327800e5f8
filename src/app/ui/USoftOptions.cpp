/*
 * Implements the options dialog with three tabs: the languages, shown a page at a time with their
 * flags; the internet and update-check options with a manual check; and two table behaviours.
 * FormShow loads the language list and the current settings into the controls. Clicking a flag or
 * a name loads that language's texts at once, but the program-wide settings change only when
 * Btn_OKClick hands the ticks and the chosen language to Apply_Options. The manual check calls
 * Version_Check directly and keeps the result in m_checkResult, so a language change can redraw
 * it.
 */
#include "app/ui/USoftOptions.h"

#include "app/SoftOptions.h"
#include "app/ui/MakerLinks.h"
#include "app/ui/VersionRequest.h"
#include "lang/ProgramTexts.h"
#include "platform/UserDialogs.h"

#include <QApplication>
#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPixmap>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace qx {
namespace {
// The box every flag is scaled into, and the fixed size of each flag label.
constexpr QSize Flag_Size(72, 48);

QCheckBox *Make_Check_Box(QWidget *parent, const char *name)
{
    auto *box = new QCheckBox(parent);
    box->setObjectName(QLatin1String(name));
    return box;
}

// The first candidate picture that loads; a broken file counts as missing.
QPixmap Flag_Picture(const QString &folder, const QString &language)
{
    for (const QString &path : Flag_Picture_Candidates(folder, language)) {
        QPixmap picture;
        // The picture is scaled to fit inside 72 x 48 and keeps its aspect ratio: a 300 x 150
        // picture becomes 72 x 36.
        if (picture.load(path)) return picture.scaled(Flag_Size, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    }
    // A null pixmap when no candidate loads; Show_Language_Page then hides that flag label.
    return {};
}
} // namespace

TFSoftOptions::TFSoftOptions(QWidget *parent) : TQX_Dialog(parent, "FSoftOptions", QStyle::SP_DialogOkButton)
{
    // The real network check by default; it can be replaced before the check button is pressed.
    Version_Check = [] { return Check_For_Newer_Version(); };
    PageControl1 = new QTabWidget(this);
    PageControl1->setObjectName(QStringLiteral("PageControl1"));
    TS_Language = Build_Language_Page();
    TS_Con_Options = Build_Connection_Page();
    TS_Soft_Settings = Build_Settings_Page();
    // The tabs are added in this order, and Set_Lang names them by index 0, 1 and 2 in the same
    // order.
    for (QWidget *page : {TS_Language, TS_Con_Options, TS_Soft_Settings}) PageControl1->addTab(page, QString());
    m_body->addWidget(PageControl1, 1);
    // Wide enough for every page, so switching pages does not resize the dialog.
    setMinimumWidth(640);
    connect(Btn_OK, &QPushButton::clicked, this, &TFSoftOptions::Btn_OKClick);
    // Runs before FormShow, so m_languages is still empty and m_checkResult is -1: the pager label
    // is built from a count of zero languages, and no check result is drawn.
    Set_Lang();
}

// Six slots (flag over name) in two rows, then the selection and the pager.
QWidget *TFSoftOptions::Build_Language_Page()
{
    auto *page = new QWidget(this);
    page->setObjectName(QStringLiteral("TS_Language"));
    auto *layout = new QVBoxLayout(page);
    auto *slotGrid = new QGridLayout;
    slotGrid->setHorizontalSpacing(16);
    slotGrid->setVerticalSpacing(12);
    for (int k = 0; k < Languages_Per_Page; ++k) {
        I_L[k] = Make_Label(page, "");
        I_L[k]->setObjectName(QStringLiteral("I_L%1").arg(k + 1));
        I_L[k]->setFixedSize(Flag_Size);
        I_L[k]->setAlignment(Qt::AlignCenter);
        L_L[k] = Make_Label(page, "");
        L_L[k]->setObjectName(QStringLiteral("L_L%1").arg(k + 1));
        L_L[k]->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
        for (QLabel *l : {I_L[k], L_L[k]}) {
            l->setCursor(Qt::PointingHandCursor);
            // The dialog filters these labels' events; eventFilter turns a left-button release on
            // either label into Language_Click for that slot.
            l->installEventFilter(this);
        }
        // Slot k goes to column k % 3, with its flag in row (k / 3) * 2 and its name in the row
        // below. Slot 4, for example, lands in column 1, with the flag in row 2 and the name in
        // row 3.
        const int row = (k / 3) * 2, column = k % 3;
        slotGrid->addWidget(I_L[k], row, column, Qt::AlignHCenter | Qt::AlignBottom);
        slotGrid->addWidget(L_L[k], row + 1, column, Qt::AlignHCenter | Qt::AlignTop);
        slotGrid->setColumnMinimumWidth(column, 140);
        // Keeps the flag row's height when a flag is hidden, so the names below do not shift.
        slotGrid->setRowMinimumHeight(row, Flag_Size.height());
    }
    layout->addLayout(slotGrid);
    layout->addStretch();
    L_Sel_Lang = Make_Label(page, "L_Sel_Lang");
    QFont bold = L_Sel_Lang->font();
    bold.setBold(true);
    L_Sel_Lang->setFont(bold);
    auto *pager = new QHBoxLayout;
    Btn_Prev = Make_Button(page, "Btn_Prev", style()->standardIcon(QStyle::SP_ArrowLeft));
    Btn_Next = Make_Button(page, "Btn_Next", style()->standardIcon(QStyle::SP_ArrowRight));
    Btn_Next->setLayoutDirection(Qt::RightToLeft); // arrow after the text
    L_Page_Lang = Make_Label(page, "L_Page_Lang");
    L_Page_Lang->setAlignment(Qt::AlignCenter);
    L_Page_Lang->setMinimumWidth(90);
    // The pager keeps its place when a button hides.
    for (QPushButton *b : {Btn_Prev, Btn_Next}) {
        QSizePolicy keep = b->sizePolicy();
        keep.setRetainSizeWhenHidden(true);
        b->setSizePolicy(keep);
    }
    pager->addWidget(L_Sel_Lang, 1);
    pager->addWidget(Btn_Prev);
    pager->addWidget(L_Page_Lang);
    pager->addWidget(Btn_Next);
    layout->addLayout(pager);
    connect(Btn_Prev, &QPushButton::clicked, this, &TFSoftOptions::Btn_PrevClick);
    connect(Btn_Next, &QPushButton::clicked, this, &TFSoftOptions::Btn_NextClick);
    return page;
}

QWidget *TFSoftOptions::Build_Connection_Page()
{
    auto *page = new QWidget(this);
    page->setObjectName(QStringLiteral("TS_Con_Options"));
    auto *layout = new QVBoxLayout(page);
    CB_En_Con = Make_Check_Box(page, "CB_En_Con");
    CB_Update = Make_Check_Box(page, "CB_Update");
    Btn_Check_Update = Make_Button(page, "Btn_Check_Update", style()->standardIcon(QStyle::SP_BrowserReload));
    LL_Check_Update = Make_Link_Label(page, "LL_Check_Update");
    layout->addWidget(CB_En_Con);
    auto *indented = new QVBoxLayout;
    indented->setContentsMargins(24, 0, 0, 0);
    indented->addWidget(CB_Update);
    auto *check = new QHBoxLayout;
    check->addWidget(Btn_Check_Update);
    check->addWidget(LL_Check_Update, 1);
    indented->addLayout(check);
    layout->addLayout(indented);
    layout->addStretch();
    // Ticking either box works out again which connection controls are enabled.
    for (QCheckBox *b : {CB_En_Con, CB_Update}) connect(b, &QCheckBox::clicked, this, &TFSoftOptions::Apply_Enabling);
    connect(Btn_Check_Update, &QPushButton::clicked, this, &TFSoftOptions::Btn_Check_UpdateClick);
    return page;
}

QWidget *TFSoftOptions::Build_Settings_Page()
{
    auto *page = new QWidget(this);
    page->setObjectName(QStringLiteral("TS_Soft_Settings"));
    auto *layout = new QVBoxLayout(page);
    CB_Soft_Set_Jump_Table = Make_Check_Box(page, "CB_Soft_Set_Jump_Table");
    CB_DoubleClick_Auto_Size = Make_Check_Box(page, "CB_DoubleClick_Auto_Size");
    layout->addWidget(CB_Soft_Set_Jump_Table);
    layout->addWidget(CB_DoubleClick_Auto_Size);
    layout->addStretch();
    for (QCheckBox *b : {CB_Soft_Set_Jump_Table, CB_DoubleClick_Auto_Size})
        connect(b, &QCheckBox::clicked, this, &TFSoftOptions::Apply_Enabling);
    return page;
}

void TFSoftOptions::Set_Lang()
{
    setWindowTitle(Txt(300));
    m_title.L_SW_Desc->setText(Txt(301));
    PageControl1->setTabText(0, Txt(302));
    PageControl1->setTabText(1, Txt(303));
    PageControl1->setTabText(2, Txt(319));
    Btn_Prev->setText(Txt(307));
    Btn_Next->setText(Txt(308));
    CB_En_Con->setText(Txt(309));
    CB_Update->setText(Txt(310));
    Btn_Check_Update->setText(Txt(311));
    Btn_OK->setText(Txt(312));
    Btn_Cancel->setText(Txt(313));
    CB_Soft_Set_Jump_Table->setText(Txt(320));
    CB_DoubleClick_Auto_Size->setText(Txt(321));
    // Texts that follow the dialog's state.
    L_Sel_Lang->setText(Selected_Language_Label(m_language));
    // These two labels are built from the dialog's state rather than from fixed text indexes, so
    // they are rebuilt here after a language change.
    L_Page_Lang->setText(Language_Page_Label(m_page, Language_Page_Count(int(m_languages.size()))));
    // Redraws an earlier check result in the new language; before any check, it does nothing.
    Show_Check_Result();
}

void TFSoftOptions::FormShow()
{
    const TProgram_State &state = Program();
    m_languages = List_Languages(state.Language_Folder);
    // Each showing starts on page 1, with the stored language and no check result.
    m_page = 1;
    m_language = state.Settings.Language;
    Show_Language_Page();
    m_checkResult = -1;
    LL_Check_Update->hide();
    PageControl1->setCurrentWidget(TS_Language);
    // Option_Ticks maps the settings onto the four boxes; Btn_OKClick builds the same struct back
    // from them in the same order.
    const TOption_Ticks ticks = Option_Ticks(state.Settings);
    CB_En_Con->setChecked(ticks.Internet);
    CB_Update->setChecked(ticks.Update);
    CB_Soft_Set_Jump_Table->setChecked(ticks.Jump_Field);
    CB_DoubleClick_Auto_Size->setChecked(ticks.Auto_Size);
    // Needed because setChecked does not emit clicked, so the enabling would otherwise keep its
    // state from before.
    Apply_Enabling();
}

void TFSoftOptions::Apply_Enabling()
{
    const TConnection_Enabling e = Connection_Enabling(CB_En_Con->isChecked(), CB_Update->isChecked());
    CB_Update->setEnabled(e.Update_Enabled);
    Btn_Check_Update->setEnabled(e.Check_Enabled);
}

void TFSoftOptions::Show_Language_Page()
{
    const QString folder = Program().Language_Folder;
    const QStringList shown = Languages_On_Page(m_languages, m_page);
    for (int k = 0; k < Languages_Per_Page; ++k) {
        // Slots past the end of the page's list are hidden: with six slots, a last page with two
        // languages leaves slots 2 to 5 empty.
        const bool used = k < shown.size();
        const QPixmap flag = used ? Flag_Picture(folder, shown[k]) : QPixmap();
        I_L[k]->setPixmap(flag);
        // A language without a loadable flag still shows its name.
        I_L[k]->setVisible(!flag.isNull());
        L_L[k]->setText(used ? shown[k] : QString());
        L_L[k]->setVisible(used);
    }
    const int pageCount = Language_Page_Count(int(m_languages.size()));
    L_Page_Lang->setText(Language_Page_Label(m_page, pageCount));
    // Prev is hidden on the first page and Next on the last; with a single page both are hidden,
    // and their space is kept by the size policy.
    Btn_Prev->setVisible(m_page != 1);
    Btn_Next->setVisible(m_page != pageCount);
    L_Sel_Lang->setText(Selected_Language_Label(m_language));
}

void TFSoftOptions::Btn_NextClick()
{
    // The page count is recomputed from the list on each click and passed to Next_Language_Page;
    // the whole page is then redrawn.
    m_page = Next_Language_Page(m_page, Language_Page_Count(int(m_languages.size())));
    Show_Language_Page();
}

void TFSoftOptions::Btn_PrevClick()
{
    m_page = Previous_Language_Page(m_page);
    Show_Language_Page();
}

void TFSoftOptions::Language_Click(int slot)
{
    const QStringList shown = Languages_On_Page(m_languages, m_page);
    // Ignores a slot that has no language on the current page.
    if (slot < 0 || slot >= shown.size()) return;
    const QString chosen = shown[slot];
    // If the user declines, both the dialog's language and the loaded texts stay as they were.
    if (!Ask_Confirm(Change_Language_Question(m_language, chosen))) return;
    m_language = chosen;
    // The texts change now; the program's language name only on OK.
    QString loading = chosen;
    Load_Language(Texts(), Program().Language_Folder, loading);
    // Called only after the new texts are loaded, so anything it redraws reads them.
    Change_Language();
    L_Sel_Lang->setText(Selected_Language_Label(m_language));
}

bool TFSoftOptions::eventFilter(QObject *watched, QEvent *event)
{
    // Only a left-button release picks a language; other events, and other watched objects, go on
    // to the base dialog's filter.
    if (event->type() == QEvent::MouseButtonRelease && static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton) {
        for (int k = 0; k < Languages_Per_Page; ++k) {
            if (watched == I_L[k] || watched == L_L[k]) {
                Language_Click(k);
                // Returning true consumes the release.
                return true;
            }
        }
    }
    return TQX_Dialog::eventFilter(watched, event);
}

void TFSoftOptions::Btn_Check_UpdateClick()
{
    // The check waits on this thread and keeps out user input until it has an answer or times out,
    // so a wait cursor is shown and then restored right after.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const bool newer = Version_Check();
    QApplication::restoreOverrideCursor();
    // Stored as 1 or 0 so that Show_Check_Result can redraw it in another language later.
    m_checkResult = newer ? 1 : 0;
    Show_Check_Result();
    LL_Check_Update->show();
}

void TFSoftOptions::Show_Check_Result()
{
    if (m_checkResult < 0) return;
    // Only the plain text is HTML-escaped; when a newer version exists, the text is a link built
    // by Update_Link_Html.
    LL_Check_Update->setText(m_checkResult == 1 ? Update_Link_Html(Txt(314)) : Txt(315).toHtmlEscaped());
}

void TFSoftOptions::Btn_OKClick()
{
    const TOption_Ticks ticks{CB_En_Con->isChecked(), CB_Update->isChecked(), CB_Soft_Set_Jump_Table->isChecked(),
                              CB_DoubleClick_Auto_Size->isChecked()};
    // The program-wide settings change only here. Nothing is written to the settings file in this
    // dialog.
    Apply_Options(Program().Settings, ticks, m_language);
    accept();
}

} // namespace qx
