/*
 * Turns the menu tree into GMenu models and GAction entries on the application. Every own item
 * shares one string-parameter action whose target is its id. Each standard item gets a
 * parameterless action named from a fixed table and created on first use. Activation calls back
 * into the menu_target, which is passed to GObject as a raw pointer and so has to outlive the
 * actions. Accelerators are registered with the application, except for editing keys, which are
 * only displayed.
 */
#include "menu/menu_bar.h"

#include <string>

namespace fernholt::menu {
namespace {

constexpr const char* own_item_action = "menu";

struct standard_action {
  standard_item item;
  const char* name;
};

// Serves both directions: action_name looks an item up here, and on_standard maps an activated
// action's name back to its item.
constexpr standard_action standard_actions[] = {
    {standard_item::about, "about"},
    {standard_item::quit, "quit"},
    {standard_item::close_window, "close-window"},
    {standard_item::undo, "undo"},
    {standard_item::redo, "redo"},
    {standard_item::cut, "cut"},
    {standard_item::copy, "copy"},
    {standard_item::paste, "paste"},
    {standard_item::select_all, "select-all"},
    {standard_item::minimize, "minimize"},
    {standard_item::maximize, "maximize"},
};

const char* action_name(standard_item item) {
  for (const auto& action : standard_actions) {
    if (action.item == item) return action.name;
  }
  return "";
}

// Editing keys belong to whatever has focus in the page (a text field's own undo, copy from a
// selection); the menu shows them but does not bind them, so the webview keeps handling them.
bool page_handles_keys(standard_item item) {
  switch (item) {
    case standard_item::undo:
    case standard_item::redo:
    case standard_item::cut:
    case standard_item::copy:
    case standard_item::paste:
    case standard_item::select_all:
      return true;
    default:
      return false;
  }
}

void on_own_item(GSimpleAction*, GVariant* parameter, gpointer target) {
  // The parameter is a string because the shared action was created with a string parameter type;
  // it carries the chosen item's id.
  static_cast<menu_target*>(target)->on_menu_choice(g_variant_get_string(parameter, nullptr));
}

void on_standard(GSimpleAction* action, GVariant*, gpointer target) {
  const char* name = g_action_get_name(G_ACTION(action));
  for (const auto& entry : standard_actions) {
    if (g_strcmp0(entry.name, name) == 0) {
      // A name that is not in the table does nothing.
      return static_cast<menu_target*>(target)->on_standard_item(entry.item);
    }
  }
}

void add_action(GtkApplication* application, GSimpleAction* action, menu_target& target,
                GCallback handler) {
  g_signal_connect(action, "activate", handler, &target);
  g_action_map_add_action(G_ACTION_MAP(application), G_ACTION(action));
  // The action map now holds its own reference, so this one is dropped.
  g_object_unref(action);
}

// Called for each entry; returns the detailed action name the item triggers.
result<std::string> prepare_action(GtkApplication* application, const menu_entry& entry,
                                   menu_target& target) {
  if (entry.what == menu_entry::kind::own) {
    if (!entry.id.starts_with("menu-")) return error{"menu item `" + entry.id + "` has no menu id"};
    // For example, menu-preferences gives app.menu::menu-preferences, which activates the shared
    // action with that id as its parameter.
    return "app." + std::string(own_item_action) + "::" + entry.id;
  }
  const char* name = action_name(entry.standard);
  // Quit already exists: the application registers it before any window, for the tray too.
  if (g_action_map_lookup_action(G_ACTION_MAP(application), name) == nullptr) {
    add_action(application, g_simple_action_new(name, nullptr), target, G_CALLBACK(on_standard));
  }
  return "app." + std::string(name);
}

result<nothing> bind_accelerator(GtkApplication* application, const menu_entry& entry,
                                 const std::string& action, GMenuItem* item) {
  if (entry.accelerator.empty()) return nothing{};
  auto accel = gtk_accelerator(entry.accelerator);
  if (!accel) return error{accel.error_message()};
  guint key = 0;
  GdkModifierType modifiers{};
  gtk_accelerator_parse(accel.value().c_str(), &key, &modifiers);
  // gtk_accelerator_parse leaves the key at zero for text it cannot read.
  if (key == 0) return error{"accelerator `" + entry.accelerator + "` is not a key GTK knows"};
  if (entry.what == menu_entry::kind::standard && page_handles_keys(entry.standard)) {
    // Only shown next to the label; no binding is made, so the key press still reaches the
    // webview.
    g_menu_item_set_attribute(item, "accel", "s", accel.value().c_str());
    return nothing{};
  }
  const gchar* accels[] = {accel.value().c_str(), nullptr};
  // For own items this binds the detailed name, so the key fires with that item's id.
  gtk_application_set_accels_for_action(application, action.c_str(), accels);
  return nothing{};
}

// A separator in the tree is a section boundary in a GMenu.
result<GMenu*> build_submenu(GtkApplication* application, const submenu& menu,
                             menu_target& target) {
  GMenu* sections = g_menu_new();
  GMenu* section = g_menu_new();
  const auto close_section = [&] {
    // Empty sections are skipped, so a leading or doubled separator adds nothing.
    if (g_menu_model_get_n_items(G_MENU_MODEL(section)) > 0) {
      g_menu_append_section(sections, nullptr, G_MENU_MODEL(section));
    }
    g_object_unref(section);
  };
  for (const auto& entry : menu.entries) {
    if (entry.what == menu_entry::kind::separator) {
      close_section();
      section = g_menu_new();
      continue;
    }
    auto action = prepare_action(application, entry, target);
    if (!action) {
      g_object_unref(section);
      g_object_unref(sections);
      return error{action.error_message()};
    }
    GMenuItem* item = g_menu_item_new(entry.label.c_str(), action.value().c_str());
    auto bound = bind_accelerator(application, entry, action.value(), item);
    // The item is kept only when its accelerator was bound; on failure it is released together
    // with both menus.
    if (bound) g_menu_append_item(section, item);
    g_object_unref(item);
    if (!bound) {
      g_object_unref(section);
      g_object_unref(sections);
      return error{bound.error_message()};
    }
  }
  close_section();
  return sections;
}

}  // namespace

result<nothing> install_menu_bar(GtkApplication* application, const std::vector<submenu>& tree,
                                 menu_target& target) {
  // Registered once per application, so installing the bar again reuses the existing action.
  if (g_action_map_lookup_action(G_ACTION_MAP(application), own_item_action) == nullptr) {
    add_action(application, g_simple_action_new(own_item_action, G_VARIANT_TYPE_STRING), target,
               G_CALLBACK(on_own_item));
  }
  GMenu* bar = g_menu_new();
  for (const auto& menu : tree) {
    auto built = build_submenu(application, menu, target);
    if (!built) {
      g_object_unref(bar);
      return error{built.error_message()};
    }
    g_menu_append_submenu(bar, menu.title.c_str(), G_MENU_MODEL(built.value()));
    // The bar keeps its own reference to the submenu.
    g_object_unref(built.value());
  }
  // Set only after every submenu was built; an earlier error returns before the application's menu
  // bar is touched.
  gtk_application_set_menubar(application, G_MENU_MODEL(bar));
  g_object_unref(bar);
  return nothing{};
}

}  // namespace fernholt::menu
