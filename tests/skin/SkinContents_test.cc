// The skin as the program carries it: the window layout and its font table
// read, the controls the window looks up are there, every style and font
// the layout and the settings editor name is defined, every image they name
// is a member of the linked archive, and every image member decodes the way
// the host library will decode it.

#include <gtest/gtest.h>
#include <pugixml.hpp>

#include <algorithm>
#include <cstdint>
#include <map>
#include <optional>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "platform/os/resource_table.h"
#include "platform/resource/zip_memory_reader.h"
#include "platform/ui/image_cache.h"
#include "skin/SkinResources.h"

namespace {

// Images the settings editor names in code, not in the layout.
const char* const kEditorImages[] = {"drop_normal.svg", "drop_select.svg"};
// Styles and fonts the settings editor applies by name to the rows it builds.
const char* const kEditorStyles[] = {"switch_option", "dropdown_style"};
const int kEditorFonts[] = {100};

// Every image the window shows: the layout's and the editor's, and the
// shadow for each display scale the window picks by name.
const char* const kWindowImages[] = {
    "window_bg.png", "icon.png", "bgshadw.png", "bgshadw@125.png", "bgshadw@150.png",
    "bgshadw@175.png", "bgshadw@200.png", "mode1_normal.png", "mode2_normal.png",
    "mode3_normal.png", "confirm_button.png", "login_btn.svg", "close_hover.svg",
    "green_button_normal.svg", "green_button_hover.svg", "refresh_img.svg", "warning_icon.svg",
    "switcher_on.svg", "switcher_off.svg", "switcher_on_dis.svg", "switcher_off_dis.svg",
    "scrollbar_rail.svg", "scrollbar_rail_hover.svg", "scrollbar/scrollbar_rail.svg",
    "scrollbar/scrollbar_rail_hover.svg", "scrollbar/scrollbar_rail_small.svg",
    "scrollbar/scrollbar_rail_hover_small.svg", "drop_normal.svg", "drop_select.svg"};

// The linked skin archive, open for the whole suite.
class SkinContentsTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    RegisterSkinResources();
    auto archive = os::FindResource("ZIPRES", "IDR_ZIPRES");
    ASSERT_TRUE(archive);
    archive_size_ = archive->size();
    zip_ = resource::OpenZipFromMemory(archive->data(), archive->size());
    ASSERT_TRUE(zip_);
  }
  static void TearDownTestSuite() {
    if (zip_)
      unzClose(zip_);
    zip_ = nullptr;
  }

  // The bytes of a member, looked up as the host library looks it up ("\"
  // as "/", any case); nullopt when there is none.
  static std::optional<std::string> Member(const std::string& name) {
    if (!resource::LocateZipMember(zip_, name))
      return std::nullopt;
    return resource::ExtractCurrentZipMember(zip_, archive_size_, nullptr);
  }

  // Every member's name, exactly as stored.
  static std::vector<std::string> MemberNames() {
    std::vector<std::string> names;
    for (int status = unzGoToFirstFile(zip_); status == UNZ_OK; status = unzGoToNextFile(zip_)) {
      char name[512];
      unz_file_info64 info;
      if (unzGetCurrentFileInfo64(zip_, &info, name, sizeof(name), nullptr, 0, nullptr, 0) ==
              UNZ_OK &&
          info.size_filename > 0 && name[info.size_filename - 1] != '/')
        names.emplace_back(name);
    }
    return names;
  }

  static void Load(const std::string& name, pugi::xml_document* doc) {
    auto bytes = Member(name);
    ASSERT_TRUE(bytes) << name << " is not in the skin";
    const pugi::xml_parse_result result = doc->load_buffer(bytes->data(), bytes->size());
    ASSERT_TRUE(result) << name << " at byte " << result.offset << ": " << result.description();
  }

  static unzFile zip_;
  static size_t archive_size_;
};

unzFile SkinContentsTest::zip_ = nullptr;
size_t SkinContentsTest::archive_size_ = 0;

// Every attribute value of the layout, the items of its styles included,
// with the element that carries it.
std::vector<std::pair<pugi::xml_node, pugi::xml_attribute>> AllAttributes(
    const pugi::xml_document& doc) {
  std::vector<std::pair<pugi::xml_node, pugi::xml_attribute>> all;
  for (pugi::xpath_node found : doc.select_nodes("//*")) {
    for (pugi::xml_attribute attr : found.node().attributes())
      all.emplace_back(found.node(), attr);
  }
  return all;
}

// The name an attribute gives a setting: the attribute's own name, or for a
// style item its "name".
std::string SettingName(const pugi::xml_node& node, const pugi::xml_attribute& attr) {
  const bool style_item = std::string(node.parent().name()) == "Style2" ||
                          std::string(node.parent().name()) == "Style";
  if (style_item && std::string(attr.name()) == "value")
    return node.attribute("name").value();
  return attr.name();
}

// Image file names inside an image text or an attribute list
// ("file='a.svg' dest='…'", "railnormalimage=\"b.svg\"", "c.png").
std::set<std::string> ImageNamesIn(const std::string& text) {
  static const std::regex kImageName(R"([A-Za-z0-9_@./\\-]+\.(png|svg))");
  std::set<std::string> names;
  for (auto it = std::sregex_iterator(text.begin(), text.end(), kImageName);
       it != std::sregex_iterator(); ++it)
    names.insert(it->str());
  return names;
}

TEST_F(SkinContentsTest, LayoutIncludesTheFontTableByItsLowerCaseName) {
  pugi::xml_document layout;
  ASSERT_NO_FATAL_FAILURE(Load("MainWindow.xml", &layout));
  pugi::xml_node include = layout.select_node("/Window/Include").node();
  ASSERT_TRUE(include);
  EXPECT_STREQ("font.xml", include.attribute("source").value());
  // The member is "Font.xml"; the archive lookup ignores case.
  pugi::xml_document fonts;
  ASSERT_NO_FATAL_FAILURE(Load(include.attribute("source").value(), &fonts));
  EXPECT_FALSE(fonts.select_nodes("//Font").empty());
  const auto names = MemberNames();
  EXPECT_NE(names.end(), std::find(names.begin(), names.end(), "Font.xml"));
}

TEST_F(SkinContentsTest, WindowAttributesFixSizeCaptionAndShadow) {
  pugi::xml_document layout;
  ASSERT_NO_FATAL_FAILURE(Load("MainWindow.xml", &layout));
  const pugi::xml_node window = layout.child("Window");
  const std::map<std::string, std::string> expected = {
      {"size", "596,700"},         {"mininfo", "596,700"},    {"maxinfo", "596,700"},
      {"sizebox", "4,4,4,4"},      {"caption", "0,0,0,68"},   {"showshadow", "true"},
      {"bktrans", "true"},         {"shadowimage", "bgshadw.png"}, {"shadowsize", "9"},
      {"shadowcorner", "25,25,25,25"}};
  for (const auto& [name, value] : expected)
    EXPECT_EQ(value, window.attribute(name.c_str()).value()) << name;
}

TEST_F(SkinContentsTest, ControlsTheWindowLooksUpAreThereOnceWithTheirClass) {
  pugi::xml_document layout;
  ASSERT_NO_FATAL_FAILURE(Load("MainWindow.xml", &layout));
  // Name and element; an empty element means any class will do.
  const std::pair<const char*, const char*> kControls[] = {
      {"content_tab", "TabLayout"},      {"token_edit", "RichEditEx"},
      {"confirm_button", "RoundButton"}, {"charge_button", "RoundButton"},
      {"reboot_btn", "RoundButton"},     {"clear_remote_btn", "RoundButton"},
      {"save_button", "RoundButton"},    {"config_tab", "TabLayout"},
      {"edit_item_host", "VerticalLayout"}, {"loading_layout_v", "VerticalLayoutEx"},
      {"loading_text", "Label"},         {"floating_text", "LabelEx"},
      {"popwarning_layout", ""},         {"warning_text", ""},
      {"ok_button", "RoundButton"},      {"cancel_button", "RoundButton"},
      {"close_warning", ""},             {"closebtn", "Button"}};
  for (const auto& [name, element] : kControls) {
    const std::string query = std::string("//*[@name='") + name + "']";
    const pugi::xpath_node_set found = layout.select_nodes(query.c_str());
    ASSERT_EQ(1u, found.size()) << name;
    if (*element) {
      EXPECT_STREQ(element, found.first().node().name()) << name;
    }
  }

  // The two tab layouts' pages: login and management; three pictures and
  // the editor, which is the last page.
  EXPECT_EQ(2u, layout.select_nodes("//*[@name='content_tab']/*").size());
  const pugi::xpath_node_set pages = layout.select_nodes("//*[@name='config_tab']/*");
  ASSERT_EQ(4u, pages.size());
  EXPECT_STREQ("edit_item_host", pages[3].node().attribute("name").value());
  EXPECT_STREQ("true", pages[3].node().attribute("vscrollbar").value());

  // The floating parts start hidden.
  for (const char* name : {"loading_layout_v", "floating_text", "popwarning_layout"}) {
    const pugi::xml_node node =
        layout.select_node((std::string("//*[@name='") + name + "']").c_str()).node();
    EXPECT_STREQ("true", node.attribute("float").value()) << name;
    EXPECT_STREQ("false", node.attribute("visible").value()) << name;
  }
  // The toast's place: 294 x 70 at (250, 223).
  EXPECT_STREQ("250,223,544,293",
               layout.select_node("//*[@name='floating_text']").node().attribute("pos").value());
}

TEST_F(SkinContentsTest, ModeGroupHasFourOptionsNumberedInOrderWithTheFirstSelected) {
  pugi::xml_document layout;
  ASSERT_NO_FATAL_FAILURE(Load("MainWindow.xml", &layout));
  const pugi::xpath_node_set options = layout.select_nodes("//*[@group='server_group']");
  ASSERT_EQ(4u, options.size());
  const char* const kCaptions[] = {"标准模式", "超高爆率", "硬核模式", "自定义"};
  for (size_t i = 0; i < options.size(); ++i) {
    const pugi::xml_node option = options[i].node();
    EXPECT_STREQ("OptionEx", option.name());
    EXPECT_EQ(std::to_string(i), option.attribute("userdata").value());
    EXPECT_STREQ(kCaptions[i], option.attribute("text").value());
    EXPECT_STREQ("server_option", option.attribute("style").value());
    EXPECT_EQ(i == 0, std::string(option.attribute("selected").value()) == "true");
  }
}

TEST_F(SkinContentsTest, EveryStyleAndFontNamedIsDefined) {
  pugi::xml_document layout;
  pugi::xml_document fonts;
  ASSERT_NO_FATAL_FAILURE(Load("MainWindow.xml", &layout));
  ASSERT_NO_FATAL_FAILURE(Load("Font.xml", &fonts));

  std::set<std::string> styles;
  for (pugi::xpath_node style : layout.select_nodes("//Style2 | //Style")) {
    EXPECT_TRUE(styles.insert(style.node().attribute("name").value()).second)
        << "style " << style.node().attribute("name").value() << " defined twice";
  }
  std::set<int> font_ids;
  for (pugi::xpath_node font : fonts.select_nodes("//Font")) {
    EXPECT_TRUE(font_ids.insert(font.node().attribute("id").as_int()).second)
        << "font " << font.node().attribute("id").value() << " defined twice";
    EXPECT_FALSE(std::string(font.node().attribute("name").value()).empty());
    EXPECT_GT(font.node().attribute("size").as_int(), 0);
  }

  // Settings that name a font of the table ("textfont" is a size, not one).
  const std::set<std::string> kFontSettings = {"font", "itemfont", "hotfont", "pushedfont",
                                               "focusedfont", "selectedfont"};
  std::set<std::string> used_styles(std::begin(kEditorStyles), std::end(kEditorStyles));
  std::set<int> used_fonts(std::begin(kEditorFonts), std::end(kEditorFonts));
  for (const auto& [node, attr] : AllAttributes(layout)) {
    const std::string setting = SettingName(node, attr);
    if (setting == "style")
      used_styles.insert(attr.value());
    else if (kFontSettings.count(setting))
      used_fonts.insert(attr.as_int(-1));
  }
  for (const std::string& style : used_styles)
    EXPECT_TRUE(styles.count(style)) << "style " << style << " is not defined";
  for (int id : used_fonts)
    EXPECT_TRUE(font_ids.count(id)) << "font " << id << " is not in the font table";
  // The font table names exactly one default.
  EXPECT_EQ(1u, fonts.select_nodes("//Font[@default='true']").size());
}

TEST_F(SkinContentsTest, EveryImageTheWindowNamesIsAMember) {
  pugi::xml_document layout;
  ASSERT_NO_FATAL_FAILURE(Load("MainWindow.xml", &layout));
  std::set<std::string> named;
  for (const auto& [node, attr] : AllAttributes(layout)) {
    for (const std::string& name : ImageNamesIn(attr.value()))
      named.insert(name);
  }
  // The layout's images as its controls name them, including those inside
  // scroll bar styles and state images with a fade.
  for (const char* name : {"window_bg.png", "icon.png", "bgshadw.png", "login_btn.svg",
                           "switcher_on_dis.svg", "scrollbar/scrollbar_rail_hover_small.svg"})
    EXPECT_TRUE(named.count(name)) << name << " is not named by the layout";
  named.insert(std::begin(kEditorImages), std::end(kEditorImages));
  named.insert(std::begin(kWindowImages), std::end(kWindowImages));

  const auto members = MemberNames();
  for (const std::string& name : named) {
    // Exact case: the archive lookup forgives case, a file system would not.
    EXPECT_NE(members.end(), std::find(members.begin(), members.end(), name))
        << name << " is not in the skin";
  }
}

// Whether some pixel of the image is not fully transparent.
bool DrawsSomething(const TImageInfo& image) {
  cairo_surface_flush(image.surface);
  const uint8_t* data = cairo_image_surface_get_data(image.surface);
  for (int y = 0; y < image.nY; ++y) {
    const auto* row = reinterpret_cast<const uint32_t*>(data + static_cast<size_t>(y) * image.stride);
    for (int x = 0; x < image.nX; ++x) {
      if (row[x] >> 24)
        return true;
    }
  }
  return false;
}

uint8_t AlphaAt(const TImageInfo& image, int x, int y) {
  cairo_surface_flush(image.surface);
  const uint8_t* data = cairo_image_surface_get_data(image.surface);
  return reinterpret_cast<const uint32_t*>(data + static_cast<size_t>(y) * image.stride)[x] >> 24;
}

TEST_F(SkinContentsTest, EveryImageMemberDecodesAndDrawsSomething) {
  int images = 0;
  for (const std::string& name : MemberNames()) {
    const bool png = name.size() > 4 && name.compare(name.size() - 4, 4, ".png") == 0;
    const bool svg = name.size() > 4 && name.compare(name.size() - 4, 4, ".svg") == 0;
    if (!png && !svg)
      continue;
    ++images;
    auto bytes = Member(name);
    ASSERT_TRUE(bytes) << name;
    std::string error;
    // An SVG is drawn at the size of its place; some (the scroll bar
    // thumbs) have no size of their own, so a fixed one is used here.
    std::unique_ptr<TImageInfo> image =
        png ? ui::ImageCache::DecodePng(*bytes, 0, &error)
            : ui::ImageCache::RenderSvg(*bytes, 48, 48, 100, 0, &error);
    ASSERT_TRUE(image) << name << ": " << error;
    EXPECT_TRUE(DrawsSomething(*image)) << name << " is blank";
  }
  EXPECT_GT(images, 0);
}

TEST_F(SkinContentsTest, ImagesHaveTheSizeOfTheirPlace) {
  struct Case {
    const char* name;
    int width;
    int height;
  };
  // Bitmaps at 100 %, and the SVGs drawn into a place of a fixed size (an
  // SVG whose own proportions differ would be drawn letterboxed).
  const Case kCases[] = {
      {"window_bg.png", 596, 700},        {"icon.png", 140, 127},
      {"confirm_button.png", 492, 44},    {"mode1_normal.png", 242, 316},
      {"mode2_normal.png", 242, 316},     {"mode3_normal.png", 242, 316},
      {"login_btn.svg", 256, 44},         {"green_button_normal.svg", 124, 42},
      {"green_button_hover.svg", 124, 42}, {"switcher_on.svg", 34, 18},
      {"switcher_off.svg", 34, 18},       {"switcher_on_dis.svg", 34, 18},
      {"switcher_off_dis.svg", 34, 18},   {"drop_normal.svg", 14, 14},
      {"drop_select.svg", 14, 14},        {"refresh_img.svg", 20, 20},
      {"close_hover.svg", 24, 24},        {"warning_icon.svg", 40, 40}};
  for (const Case& c : kCases) {
    auto bytes = Member(c.name);
    ASSERT_TRUE(bytes) << c.name;
    std::string error;
    const std::string name = c.name;
    std::unique_ptr<TImageInfo> image =
        name.compare(name.size() - 4, 4, ".png") == 0
            ? ui::ImageCache::DecodePng(*bytes, 0, &error)
            : ui::ImageCache::RenderSvg(*bytes, 0, 0, 100, 0, &error);
    ASSERT_TRUE(image) << c.name << ": " << error;
    EXPECT_EQ(c.width, image->nX) << c.name;
    EXPECT_EQ(c.height, image->nY) << c.name;
  }
}

TEST_F(SkinContentsTest, ShadowImagesAreOneNinePatchAtEachScale) {
  // Drawn with corners of 25 units and a band of 9 around the window, both
  // scaled with the display: a soft dark band outside, nothing inside.
  for (int scale : {100, 125, 150, 175, 200}) {
    const std::string name =
        scale == 100 ? "bgshadw.png" : "bgshadw@" + std::to_string(scale) + ".png";
    auto bytes = Member(name);
    ASSERT_TRUE(bytes) << name;
    std::string error;
    std::unique_ptr<TImageInfo> image = ui::ImageCache::DecodePng(*bytes, 0, &error);
    ASSERT_TRUE(image) << name << ": " << error;
    const int side = 60 * scale / 100;
    ASSERT_EQ(side, image->nX) << name;
    ASSERT_EQ(side, image->nY) << name;
    const int band = 9 * scale / 100;
    const int middle = side / 2;
    EXPECT_EQ(0, AlphaAt(*image, middle, middle)) << name << ": the centre must be clear";
    EXPECT_EQ(0, AlphaAt(*image, band + 2, middle)) << name << ": under the window edge";
    // Darker next to the window than at the outer edge, on every side.
    const std::pair<int, int> kNear[] = {{band - 1, middle}, {side - band, middle},
                                         {middle, band - 1}, {middle, side - band}};
    const std::pair<int, int> kFar[] = {
        {0, middle}, {side - 1, middle}, {middle, 0}, {middle, side - 1}};
    for (size_t i = 0; i < 4; ++i) {
      const uint8_t near = AlphaAt(*image, kNear[i].first, kNear[i].second);
      const uint8_t far = AlphaAt(*image, kFar[i].first, kFar[i].second);
      EXPECT_GT(near, 40) << name << " side " << i;
      EXPECT_LT(far, near) << name << " side " << i;
    }
  }
}

}  // namespace
