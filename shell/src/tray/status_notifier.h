#pragma once

#include <gio/gio.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "common/result.h"
#include "tray/tray_menu.h"

namespace fernholt::tray {

// One size of the icon as StatusNotifierItem sends it: ARGB32 pixels in network byte order.
struct icon_pixmap {
  gint32 width = 0;
  gint32 height = 0;
  std::vector<guint8> argb;
};

struct item_description {
  std::string id;         // the tray's id, stable between sessions
  std::string title;      // the product name: the panel's title and tooltip
  std::string icon_name;  // a themed icon name, empty when the theme does not have it
  std::vector<icon_pixmap> pixmaps;
};

// A StatusNotifierItem of our own on the session bus, with its menu exported over
// com.canonical.dbusmenu. It registers with the panel's StatusNotifierWatcher whenever one is on
// the bus, now or later; while there is none the item simply waits, and the shell runs on.
class status_notifier {
 public:
  using choice_fn = std::function<void(const tray_entry&)>;

  // Exports the item and its menu; an error when the session bus refuses the objects.
  static result<std::unique_ptr<status_notifier>> start(item_description item,
                                                        std::vector<tray_entry> menu,
                                                        choice_fn on_choice);
  status_notifier(const status_notifier&) = delete;
  status_notifier& operator=(const status_notifier&) = delete;
  ~status_notifier();

  // Installs a whole new menu and tells the panel to read it again.
  void replace_menu(std::vector<tray_entry> menu);

 private:
  status_notifier(GDBusConnection* bus, item_description item, std::vector<tray_entry> menu,
                  choice_fn on_choice);

  static void on_item_call(GDBusConnection*, const gchar*, const gchar*, const gchar*,
                           const gchar* method, GVariant*, GDBusMethodInvocation* invocation,
                           gpointer self);
  static GVariant* on_item_property(GDBusConnection*, const gchar*, const gchar*, const gchar*,
                                    const gchar* property, GError**, gpointer self);
  static void on_menu_call(GDBusConnection*, const gchar*, const gchar*, const gchar*,
                           const gchar* method, GVariant* parameters,
                           GDBusMethodInvocation* invocation, gpointer self);
  static GVariant* on_menu_property(GDBusConnection*, const gchar*, const gchar*, const gchar*,
                                    const gchar* property, GError**, gpointer self);
  static void on_watcher_appeared(GDBusConnection*, const gchar*, const gchar*, gpointer self);
  static void on_watcher_vanished(GDBusConnection*, const gchar*, gpointer self);

  result<nothing> export_objects();
  void register_with_watcher();
  void choose(gint32 item_id, const gchar* event_id);
  [[nodiscard]] GVariant* pixmaps_variant() const;

  GDBusConnection* bus_;
  item_description item_;
  std::vector<tray_entry> menu_;
  choice_fn on_choice_;
  std::string service_name_;
  guint32 revision_ = 1;
  guint item_registration_ = 0;
  guint menu_registration_ = 0;
  guint watcher_watch_ = 0;
  bool told_no_watcher_ = false;
  GCancellable* cancellable_;
};

}  // namespace fernholt::tray
