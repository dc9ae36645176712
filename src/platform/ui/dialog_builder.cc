/*
 * Turns a layout in XML, given as inline text or as a resource name, into a tree of controls.
 * Create reads the source and runs a short-lived Build, which parses it with pugixml. Window
 * attributes go to the paint manager and its shadow; Font, Style and Default elements become
 * manager tables; Include elements re-run the build on another resource. Every other element
 * becomes a control: the factory maps it to "C<element>UI" and checks stock classes, then
 * registered classes, then the callback. Problems never stop the build: each one is logged and
 * appended to the builder's error text as "name:line: message".
 */
#include "platform/ui/dialog_builder.h"

#include <pugixml.hpp>

#include <algorithm>
#include <memory>
#include <vector>

#include "platform/base/logging.h"
#include "platform/base/strings/sys_string_conversions.h"
#include "platform/ui/attribute_util.h"
#include "platform/ui/container_ui.h"
#include "platform/ui/horizontal_layout_ui.h"
#include "platform/ui/notify_pump.h"
#include "platform/ui/paint_manager.h"
#include "platform/ui/render_engine.h"
#include "platform/ui/shadow_ui.h"
#include "platform/ui/stock_controls.h"
#include "platform/ui/tab_layout_ui.h"
#include "platform/ui/vertical_layout_ui.h"

// ---- CControlFactory ----

CControlFactory* CControlFactory::GetInstance() {
  // Lives as long as the process: layouts may be built until the end.
  static CControlFactory* factory = new CControlFactory;
  return factory;
}

// Builds the stock table, first the layout classes and then whatever RegisterStockControls adds.
// The builder checks stock entries before registered ones, so a registered class that reuses a
// stock name is never reached from a layout.
CControlFactory::CControlFactory() {
  RegistStockControl(L"CControlUI", [] { return new CControlUI; });
  RegistStockControl(L"CContainerUI", [] { return new CContainerUI; });
  RegistStockControl(L"CVerticalLayoutUI", [] { return new CVerticalLayoutUI; });
  RegistStockControl(L"CHorizontalLayoutUI", [] { return new CHorizontalLayoutUI; });
  RegistStockControl(L"CTabLayoutUI", [] { return new CTabLayoutUI; });
  RegisterStockControls(*this);
}

// An empty name or empty creator is ignored. Registering the same name twice keeps only the newer
// creator.
void CControlFactory::RegistControl(const std::wstring& class_name, CreateClass create) {
  if (class_name.empty() || !create)
    return;
  registered_[class_name] = std::move(create);
}

// Returns a new control owned by the caller, or null when the name is unknown.
CControlUI* CControlFactory::CreateControl(const std::wstring& class_name) const {
  auto it = registered_.find(class_name);
  return it == registered_.end() ? nullptr : it->second();
}

void CControlFactory::RegistStockControl(const std::wstring& class_name, CreateClass create) {
  if (class_name.empty() || !create)
    return;
  stock_[class_name] = std::move(create);
}

CControlUI* CControlFactory::CreateStockControl(const std::wstring& class_name) const {
  auto it = stock_.find(class_name);
  return it == stock_.end() ? nullptr : it->second();
}

// ---- CDialogBuilder ----

namespace {

// Includes nest at most this deep (a file including itself stops here).
constexpr int kMaxIncludeDepth = 8;
// An "Include count" beyond this is a mistake, not a layout.
constexpr int kMaxIncludeCount = 1000;

// Treats a null pointer as an empty string so that every caller gets a valid wide string.
std::wstring Wide(const char* utf8) {
  return cr_base::SysUTF8ToWide(utf8 ? utf8 : "");
}

// Element names match without regard to case, so <include> and <Include> are read alike.
bool IsElement(const pugi::xml_node& node, const wchar_t* name) {
  return ui::EqualsNoCase(Wide(node.name()), name);
}

// One layout text being read: its name and bytes, for line numbers.
struct Source {
  std::wstring name;
  std::string text;

  int LineAt(ptrdiff_t offset) const {
    if (offset < 0)
      return 0;
    const size_t end = std::min(static_cast<size_t>(offset), text.size());
    return 1 + static_cast<int>(std::count(text.begin(), text.begin() + end, '\n'));
  }
};

}  // namespace

// One Create call: reads the layout and the files it includes.
class CDialogBuilder::Build {
 public:
  // `errors` points at the builder's error text, which outlives this object because Create uses it
  // only as a temporary.
  Build(std::wstring* errors, IDialogBuilderCallback* callback, CPaintManagerUI* manager)
      : errors_(errors), callback_(callback), manager_(manager) {}

  // Builds the layout in `source`; the first control made at the top level
  // is returned (with a `parent`, every one is added to it).
  CControlUI* Run(const Source& source, CControlUI* parent, int depth) {
    pugi::xml_document doc;
    const pugi::xml_parse_result result =
        doc.load_buffer(source.text.data(), source.text.size(),
                        pugi::parse_default | pugi::parse_ws_pcdata_single);
    if (!result) {
      // pugixml keeps what it read before the fault: build that.
      Error(source, source.LineAt(result.offset),
            std::string("malformed layout: ") + result.description());
    }
    pugi::xml_node root = doc.document_element();
    if (!root) {
      Error(source, 0, "the layout holds no element");
      return nullptr;
    }
    CControlUI* first = nullptr;
    // With a Window root, its attributes set up the window and its children are read. Any other
    // root is read as a child of the document node itself, so a file whose root is a single
    // control or Font is built the same way.
    if (IsElement(root, L"Window")) {
      ApplyWindowAttributes(source, root);
      first = ParseChildren(source, root, parent, depth, /*top_level=*/parent == nullptr);
    } else {
      pugi::xml_node holder = doc;
      first = ParseChildren(source, holder, parent, depth, /*top_level=*/parent == nullptr);
    }
    return first;
  }

 private:
  // Records a problem and carries on; the caller sees all problems at once in the error text.
  void Error(const Source& source, int line, const std::string& what) {
    const std::string where = cr_base::SysWideToUTF8(source.name) + ":" + std::to_string(line);
    LOG(WARNING) << "layout " << where << ": " << what;
    errors_->append(cr_base::SysUTF8ToWide(where + ": " + what + "\n"));
  }

  int LineOf(const Source& source, const pugi::xml_node& node) const {
    return source.LineAt(node.offset_debug());
  }

  void ApplyWindowAttributes(const Source& source, const pugi::xml_node& window) {
    if (!manager_)
      return;
    for (const pugi::xml_attribute& attr : window.attributes()) {
      const std::wstring name = Wide(attr.name());
      const std::wstring value = Wide(attr.value());
      // The shadow gets the first look at every attribute. A name it accepts is not checked
      // against the list below.
      if (manager_->GetShadow()->SetAttribute(name, value))
        continue;
      if (name == L"size") {
        const SIZE size = ui::ParseSize(value);
        manager_->SetInitSize(size.cx, size.cy);
      } else if (name == L"mininfo") {
        const SIZE size = ui::ParseSize(value);
        manager_->SetMinInfo(size.cx, size.cy);
      } else if (name == L"maxinfo") {
        const SIZE size = ui::ParseSize(value);
        manager_->SetMaxInfo(size.cx, size.cy);
      } else if (name == L"caption") {
        manager_->SetCaptionRect(ui::ParseRect(value));
      } else if (name == L"sizebox") {
        manager_->SetSizeBox(ui::ParseRect(value));
      } else if (name == L"roundcorner") {
        const SIZE size = ui::ParseSize(value);
        manager_->SetRoundCorner(size.cx, size.cy);
      } else if (name == L"bktrans") {
        manager_->SetLayered(ui::ParseBool(value));
      } else if (name == L"defaultfontcolor") {
        manager_->SetDefaultFontColor(CRenderEngine::ParseColor(value));
      } else if (name == L"disabledfontcolor") {
        manager_->SetDefaultDisabledColor(CRenderEngine::ParseColor(value));
      } else if (name == L"linkfontcolor") {
        manager_->SetDefaultLinkFontColor(CRenderEngine::ParseColor(value));
      } else if (name == L"rtl" || name == L"layoutrtl") {
        manager_->SetLayoutRTL(ui::ParseBool(value));
      } else {
        // Attributes carry no position of their own, so the Window element's line is reported.
        Error(source, LineOf(source, window),
              "unknown Window attribute \"" + cr_base::SysWideToUTF8(name) + "\" ignored");
      }
    }
  }

  // Builds the children of `node`; returns the first control made.
  CControlUI* ParseChildren(const Source& source, const pugi::xml_node& node, CControlUI* parent,
                            int depth, bool top_level) {
    CControlUI* first = nullptr;
    for (pugi::xml_node child = node.first_child(); child; child = child.next_sibling()) {
      if (child.type() != pugi::node_element)
        continue;
      CControlUI* made = nullptr;
      // A nested group keeps the same parent and top-level flag, so controls inside it follow the
      // same one-top-level-control rule.
      if (IsElement(child, L"Window") || IsElement(child, L"Global")) {
        // A nested group of shared definitions (an included font table).
        made = ParseChildren(source, child, parent, depth, top_level);
      } else if (IsElement(child, L"Include")) {
        made = ParseInclude(source, child, parent, depth);
      } else if (IsElement(child, L"Font")) {
        ParseFont(child);
      } else if (IsElement(child, L"Style") || IsElement(child, L"Style2")) {
        ParseStyle(source, child);
      } else if (IsElement(child, L"Default")) {
        if (manager_)
          manager_->AddDefaultAttributeList(Wide(child.attribute("name").value()),
                                            Wide(child.attribute("value").value()));
      } else if (IsElement(child, L"Image")) {
        // Images load when first drawn.
      } else {
        made = ParseControl(source, child, parent, depth);
      }
      if (!made)
        continue;
      if (!first) {
        first = made;
      } else if (top_level && !parent) {
        Error(source, LineOf(source, child),
              "more than one top-level control; only the first is used");
        delete made;
      }
    }
    return first;
  }

  CControlUI* ParseInclude(const Source& source, const pugi::xml_node& node, CControlUI* parent,
                           int depth) {
    const std::wstring file = Wide(node.attribute("source").value());
    if (file.empty()) {
      Error(source, LineOf(source, node), "Include without a source");
      return nullptr;
    }
    // Create starts at depth 0 and each Include adds one, giving at most 8 nested levels. A file
    // that includes itself therefore ends with an error instead of recursing forever.
    if (depth >= kMaxIncludeDepth) {
      Error(source, LineOf(source, node),
            "includes nested too deep at \"" + cr_base::SysWideToUTF8(file) + "\"");
      return nullptr;
    }
    Source included{file, std::string()};
    if (!CPaintManagerUI::ReadResource(file, &included.text)) {
      Error(source, LineOf(source, node),
            "included layout \"" + cr_base::SysWideToUTF8(file) + "\" not found");
      return nullptr;
    }
    // "count" repeats the included layout. A missing count means 1, and the value is clamped to
    // 0..1000: count="-3" builds nothing and count="5000" builds 1000 copies.
    int count = node.attribute("count").empty() ? 1 : ui::ParseInt(Wide(node.attribute("count").value()));
    count = std::clamp(count, 0, kMaxIncludeCount);
    CControlUI* first = nullptr;
    for (int i = 0; i < count; ++i) {
      // Each repeat parses the text afresh, so every copy is a separate set of controls. Under a
      // parent all copies are added; without one, only the first is kept.
      CControlUI* made = Run(included, parent, depth + 1);
      if (!first)
        first = made;
      else if (!parent)
        delete made;
    }
    return first;
  }

  void ParseFont(const pugi::xml_node& node) {
    if (!manager_)
      return;
    // A missing id gives -1 and a missing size gives 12. A font with no id but marked default
    // replaces the manager's default font. Otherwise the font is added under its id and may still
    // be flagged as default.
    const int id = node.attribute("id").empty() ? -1 : node.attribute("id").as_int();
    const std::wstring face = Wide(node.attribute("name").value());
    const int size = node.attribute("size").empty() ? 12 : node.attribute("size").as_int();
    auto flag = [&node](const char* name) {
      return ui::ParseBool(Wide(node.attribute(name).value()));
    };
    const bool is_default = flag("default");
    if (id < 0 && is_default) {
      manager_->SetDefaultFont(face, size, flag("bold"), flag("underline"), flag("italic"));
      return;
    }
    manager_->AddFont(id, face, size, flag("bold"), flag("underline"), flag("italic"), is_default);
  }

  // <Style name="x" value="attr list"/> or <Style name="x"><Attribute
  // name="a" value="v"/>...</Style> (any child element with name and value).
  void ParseStyle(const Source& source, const pugi::xml_node& node) {
    if (!manager_)
      return;
    const std::wstring name = Wide(node.attribute("name").value());
    if (name.empty()) {
      Error(source, LineOf(source, node), "Style without a name");
      return;
    }
    // The value attribute starts the list, and each named child element adds name="value". A child
    // without a name is skipped.
    std::wstring list = Wide(node.attribute("value").value());
    for (pugi::xml_node item = node.first_child(); item; item = item.next_sibling()) {
      if (item.type() != pugi::node_element)
        continue;
      const std::wstring attr_name = Wide(item.attribute("name").value());
      if (attr_name.empty())
        continue;
      const std::wstring value = Wide(item.attribute("value").value());
      // A value that contains a double quote is wrapped in single quotes instead. For example, a"b
      // becomes name='a"b' so that ApplyAttributeList can still split it.
      const wchar_t quote = value.find(L'"') == std::wstring::npos ? L'"' : L'\'';
      if (!list.empty())
        list += L' ';
      list += attr_name + L"=" + quote + value + quote;
    }
    manager_->AddStyle(name, list);
  }

  // The element "Button" looks up "CButtonUI" in the factory, while the callback gets the bare
  // element name.
  CControlUI* CreateControl(const std::wstring& element) {
    const std::wstring class_name = L"C" + element + L"UI";
    CControlFactory* factory = CControlFactory::GetInstance();
    if (CControlUI* control = factory->CreateStockControl(class_name))
      return control;
    if (CControlUI* control = factory->CreateControl(class_name))
      return control;
    if (callback_)
      return callback_->CreateControl(element.c_str());
    return nullptr;
  }

  CControlUI* ParseControl(const Source& source, const pugi::xml_node& node, CControlUI* parent,
                           int depth) {
    const std::wstring element = Wide(node.name());
    CControlUI* control = CreateControl(element);
    if (!control) {
      Error(source, LineOf(source, node),
            "unknown element <" + cr_base::SysWideToUTF8(element) + "> skipped with its content");
      return nullptr;
    }
    // The manager is set before any attribute so that defaults and settings that depend on it can
    // be read. Init is not run here (init = false).
    control->SetManager(manager_, nullptr, false);
    if (manager_) {
      // Defaults for the element name are applied first, so the element's own attributes override
      // them.
      const std::wstring defaults = manager_->GetDefaultAttributeList(element);
      if (!defaults.empty())
        control->ApplyAttributeList(defaults);
    }
    for (const pugi::xml_attribute& attr : node.attributes())
      control->SetAttribute(Wide(attr.name()), Wide(attr.value()));

    // Only element children count; text inside a control does not trigger the error below.
    bool has_children = false;
    for (pugi::xml_node child = node.first_child(); child; child = child.next_sibling())
      has_children = has_children || child.type() == pugi::node_element;
    if (has_children) {
      if (control->GetInterface(L"Container")) {
        // Children are built after the control's own attributes and before the control joins its
        // parent.
        ParseChildren(source, node, control, depth, false);
      } else {
        Error(source, LineOf(source, node),
              "<" + cr_base::SysWideToUTF8(element) + "> holds no controls; its content is skipped");
      }
    }

    // The parent must answer the "Container" interface and accept the control; otherwise the
    // control is deleted and nothing is returned.
    if (parent) {
      auto* container = static_cast<CContainerUI*>(parent->GetInterface(L"Container"));
      if (!container || !container->Add(control)) {
        Error(source, LineOf(source, node),
              "<" + cr_base::SysWideToUTF8(element) + "> cannot be placed in its parent");
        delete control;
        return nullptr;
      }
    } else if (manager_) {
      // A control with no parent is initialised through the manager here, since no container Add
      // will reach it.
      manager_->InitControls(control, nullptr);
    }
    return control;
  }

  std::wstring* errors_;
  IDialogBuilderCallback* callback_;
  CPaintManagerUI* manager_;
};

CDialogBuilder::CDialogBuilder() = default;
CDialogBuilder::~CDialogBuilder() = default;

CControlUI* CDialogBuilder::Create(const std::wstring& xml, const wchar_t* /*type*/,
                                   IDialogBuilderCallback* callback, CPaintManagerUI* manager,
                                   CControlUI* parent) {
  // Errors are cleared on each call, so they describe only the latest build.
  errors_.clear();
  // The first non-blank character decides the input. "  <Window/>" is read as layout text, while
  // any other string, including an empty or all-blank one, is taken as a resource name.
  const size_t start = xml.find_first_not_of(L" \t\r\n");
  Source source;
  if (start != std::wstring::npos && xml[start] == L'<') {
    source.name = L"(layout text)";
    source.text = cr_base::SysWideToUTF8(xml);
  } else {
    source.name = xml;
    if (!CPaintManagerUI::ReadResource(xml, &source.text)) {
      errors_ = xml + L":0: layout not found\n";
      LOG(WARNING) << "layout " << cr_base::SysWideToUTF8(xml) << ": not found";
      return nullptr;
    }
  }
  // Every build starts at include depth 0, so the nesting limit counts from here.
  return Build(&errors_, callback, manager).Run(source, parent, 0);
}
