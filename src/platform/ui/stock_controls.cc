/*
 * Fills a control factory's stock table with one creator per leaf control, keyed by the class name
 * that a layout uses.
 */
#include "platform/ui/stock_controls.h"

#include "platform/ui/button_ui.h"
#include "platform/ui/combo_ui.h"
#include "platform/ui/dialog_builder.h"
#include "platform/ui/edit_ui.h"
#include "platform/ui/gif_anim_ui.h"
#include "platform/ui/label_ui.h"
#include "platform/ui/list_ui.h"
#include "platform/ui/option_ui.h"
#include "platform/ui/progress_ui.h"
#include "platform/ui/rich_edit_ui.h"
#include "platform/ui/roll_text_ui.h"
#include "platform/ui/text_ui.h"

namespace {

// Each creator is a captureless lambda that heap-allocates a fresh T on every call and returns it
// as a raw CControlUI*, so T must derive from CControlUI and be default-constructible; nothing
// here frees it.
template <class T>
void Register(CControlFactory& factory, const wchar_t* class_name) {
  factory.RegistStockControl(class_name, [] { return static_cast<CControlUI*>(new T); });
}

}  // namespace

// Sixteen names, each mapped to the type of the same name; adding a stock control means one more
// line here.
void RegisterStockControls(CControlFactory& factory) {
  Register<CLabelUI>(factory, L"CLabelUI");
  Register<CTextUI>(factory, L"CTextUI");
  Register<CButtonUI>(factory, L"CButtonUI");
  Register<COptionUI>(factory, L"COptionUI");
  Register<CProgressUI>(factory, L"CProgressUI");
  Register<CGifAnimUI>(factory, L"CGifAnimUI");
  Register<CRollTextUI>(factory, L"CRollTextUI");
  Register<CListUI>(factory, L"CListUI");
  Register<CListExUI>(factory, L"CListExUI");
  Register<CListHeaderUI>(factory, L"CListHeaderUI");
  Register<CListLabelElementUI>(factory, L"CListLabelElementUI");
  Register<CListContainerElementUI>(factory, L"CListContainerElementUI");
  Register<CComboUI>(factory, L"CComboUI");
  Register<CComboBoxUI>(factory, L"CComboBoxUI");
  Register<CEditUI>(factory, L"CEditUI");
  Register<CRichEditUI>(factory, L"CRichEditUI");
}
