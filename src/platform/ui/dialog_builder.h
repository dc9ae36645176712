#ifndef PLATFORM_UI_DIALOG_BUILDER_H_
#define PLATFORM_UI_DIALOG_BUILDER_H_

#include <functional>
#include <map>
#include <string>

#include "platform/ui/ui_types.h"

class CControlUI;
class CPaintManagerUI;
class IDialogBuilderCallback;

// Creates controls by class name ("CButtonUI"). Two tables: the stock
// classes of this library (filled once, on first use: the layouts here, then
// RegisterStockControls of stock_controls.h) and the classes a program
// registers with RegistControl. The layout builder asks the stock table
// first, then the registered one.
class CControlFactory {
 public:
  using CreateClass = std::function<CControlUI*()>;

  static CControlFactory* GetInstance();

  // A program's own class; a later registration of the same name replaces
  // the earlier one.
  void RegistControl(const std::wstring& class_name, CreateClass create);
  // A new control of a registered class; null when unknown.
  CControlUI* CreateControl(const std::wstring& class_name) const;

  // The library's own classes (stock_controls.cc and the layouts).
  void RegistStockControl(const std::wstring& class_name, CreateClass create);
  CControlUI* CreateStockControl(const std::wstring& class_name) const;

 private:
  CControlFactory();

  std::map<std::wstring, CreateClass> stock_;
  std::map<std::wstring, CreateClass> registered_;
};

// Builds a control tree from a layout (pugixml).
//
// Elements: "Window" (its attributes go to the paint manager and its shadow),
// "Include source=..." (another layout member, its content built in place;
// "count" repeats it), "Font" (id, name, size, bold, underline, italic,
// default), "Style"/"Style2" (name plus value="attribute list" or child
// elements with name/value), "Default" (name = element name, value =
// attribute list), and controls: element X is class "C" X "UI" from the stock
// table, then CControlFactory, then the callback (with "X"). Attributes go
// through the control's SetAttribute in document order, after the Default
// list of its element.
//
// Errors never stop the build: malformed XML, an unknown element, a missing
// include are logged with the file and line and skipped; the rest is built.
class CDialogBuilder {
 public:
  CDialogBuilder();
  ~CDialogBuilder();

  // `xml` is a layout text when it starts with "<", else a resource name
  // (read through CPaintManagerUI::ReadResource). `type` is kept for callers
  // that pass a resource type; it is not needed here. The root control is
  // returned (owned by the caller, usually given to AttachDialog); with a
  // `parent` container the built controls are added to it and the first is
  // returned. Null when nothing could be built.
  CControlUI* Create(const std::wstring& xml, const wchar_t* type = nullptr,
                     IDialogBuilderCallback* callback = nullptr,
                     CPaintManagerUI* manager = nullptr,
                     CControlUI* parent = nullptr);

  // The errors of the last Create, one line each ("file:line: what").
  const std::wstring& GetLastErrorMessage() const { return errors_; }

 private:
  class Build;
  std::wstring errors_;
};

#endif  // PLATFORM_UI_DIALOG_BUILDER_H_
