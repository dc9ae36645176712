#ifndef PLATFORM_UI_STOCK_CONTROLS_H_
#define PLATFORM_UI_STOCK_CONTROLS_H_

class CControlFactory;

// Registers the stock leaf controls (label, text, button, option, progress,
// gif, roll text, lists ...) with the factory's stock table, each as
// factory.RegistStockControl(L"CButtonUI", [] { ... new CButtonUI ... }).
// CControlFactory calls it once, when first used.
void RegisterStockControls(CControlFactory& factory);

#endif  // PLATFORM_UI_STOCK_CONTROLS_H_
