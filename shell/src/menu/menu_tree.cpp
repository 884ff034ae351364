/*
 * Defines the shell's fixed menu tree and converts its cross-platform accelerator texts into GTK's
 * syntax. gtk_accelerator reads modifiers up to each plus sign and maps each one to a GTK modifier
 * tag. It then names the remaining key through gtk_key_name.
 */
#include "menu/menu_tree.h"

#include <array>
#include <cctype>

namespace fernholt::menu {
namespace {

menu_entry own(std::string id, std::string label, std::string accelerator = {}) {
  return {menu_entry::kind::own, std::move(id), std::move(label), std::move(accelerator),
          standard_item::about};
}

// Standard entries have no id; the menu bar names their action from the item.
menu_entry standard(standard_item item, std::string label, std::string accelerator = {}) {
  return {menu_entry::kind::standard, {}, std::move(label), std::move(accelerator), item};
}

menu_entry separator() { return {}; }

// Key names GTK spells differently from the cross-platform form.
std::string gtk_key_name(std::string_view key) {
  // Checked before the single-character rule, so these four are never lower-cased.
  static constexpr std::array<std::pair<std::string_view, std::string_view>, 4> named = {{
      {",", "comma"},
      {".", "period"},
      {"/", "slash"},
      {"=", "equal"},
  }};
  for (const auto& [written, gtk] : named) {
    if (key == written) return std::string(gtk);
  }
  // A letter is named in lower case (GTK matches it with or without Shift); named keys such
  // as "Left" keep their spelling.
  if (key.size() == 1)
    return std::string(1, static_cast<char>(std::tolower(static_cast<unsigned char>(key[0]))));
  return std::string(key);
}

}  // namespace

// The product name fills three labels. Underscores mark GTK mnemonics, and every own id starts
// with menu- as the menu bar requires.
std::vector<submenu> menu_tree(std::string_view product_name) {
  const std::string name(product_name);
  return {
      {name,
       {
           standard(standard_item::about, "About " + name),
           separator(),
           own("menu-preferences", "Preferences…", "CmdOrCtrl+,"),
           separator(),
           standard(standard_item::quit, "Quit " + name, "CmdOrCtrl+Q"),
       }},
      {"File",
       {
           own("menu-new-specimen", "New Specimen", "CmdOrCtrl+N"),
           separator(),
           standard(standard_item::close_window, "Close Window", "CmdOrCtrl+W"),
       }},
      {"Edit",
       {
           standard(standard_item::undo, "_Undo", "CmdOrCtrl+Z"),
           standard(standard_item::redo, "_Redo", "CmdOrCtrl+Shift+Z"),
           separator(),
           standard(standard_item::cut, "Cu_t", "CmdOrCtrl+X"),
           standard(standard_item::copy, "_Copy", "CmdOrCtrl+C"),
           standard(standard_item::paste, "_Paste", "CmdOrCtrl+V"),
           standard(standard_item::select_all, "Select _All", "CmdOrCtrl+A"),
       }},
      {"View",
       {
           own("menu-nav-brief", "Brief", "CmdOrCtrl+1"),
           own("menu-nav-care", "Care", "CmdOrCtrl+2"),
           own("menu-nav-sanctuary", "Sanctuary", "CmdOrCtrl+3"),
           own("menu-nav-guardian", "Guardian", "CmdOrCtrl+4"),
           separator(),
           own("menu-nav-insights", "Insights", "CmdOrCtrl+Shift+I"),
       }},
      {"Window",
       {
           standard(standard_item::minimize, "Mi_nimize"),
           standard(standard_item::maximize, "Ma_ximize"),
       }},
      {"Help",
       {
           own("menu-check-updates", "Check for Updates…"),
           separator(),
           own("menu-help-docs", name + " Help"),
           own("menu-help-issue", "Report an Issue"),
       }},
  };
}

// Example: CmdOrCtrl+Shift+Z becomes <Primary><Shift>z, and CmdOrCtrl+, becomes <Primary>comma.
result<std::string> gtk_accelerator(std::string_view accelerator) {
  std::string gtk;
  std::string_view rest = accelerator;
  for (;;) {
    // The search starts after the first character, so in CmdOrCtrl++ the last plus is the key: the
    // modifier CmdOrCtrl is consumed, and what remains is +, which has no further plus.
    const auto plus = rest.find('+', 1);
    if (plus == std::string_view::npos) break;
    const auto modifier = rest.substr(0, plus);
    if (modifier == "CmdOrCtrl") {
      gtk += "<Primary>";
    } else if (modifier == "Shift") {
      gtk += "<Shift>";
    } else if (modifier == "Alt") {
      gtk += "<Alt>";
    } else {
      // Any other modifier is refused; Ctrl+X, for instance, reports unknown modifier Ctrl.
      return error{"accelerator `" + std::string(accelerator) + "`: unknown modifier `" +
                   std::string(modifier) + "`"};
    }
    rest.remove_prefix(plus + 1);
  }
  // An empty text, or CmdOrCtrl+ with nothing after it, leaves no key.
  if (rest.empty()) return error{"accelerator `" + std::string(accelerator) + "` has no key"};
  // Modifiers keep their written order, so Shift+CmdOrCtrl+Z gives <Shift><Primary>z.
  return gtk + gtk_key_name(rest);
}

}  // namespace fernholt::menu
