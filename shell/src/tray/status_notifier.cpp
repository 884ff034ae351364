/*
 * Exports a StatusNotifierItem and its com.canonical.dbusmenu menu on the session bus, and hands
 * clicked menu rows to a callback. start obtains the bus and builds the object, then calls
 * export_objects. That call registers both objects with this instance as user data, requests a
 * per-process bus name, and watches for the StatusNotifierWatcher. Every appearance of the watcher
 * triggers a new registration call. The property and method callbacks read item_, menu_ and
 * revision_ at the moment they run, so replace_menu only has to swap the menu, bump the revision
 * and emit LayoutUpdated. The destructor cancels pending calls and undoes the watch and
 * registrations before it releases the bus.
 */
#include "tray/status_notifier.h"

#include <unistd.h>

#include <cstdio>

#include "tray/dbus_menu_layout.h"

namespace fernholt::tray {
namespace {

// The item and menu object paths. The Menu property, LayoutUpdated and the menu registration all
// name menu_path, so the three must agree.
constexpr const char* item_path = "/StatusNotifierItem";
constexpr const char* menu_path = "/MenuBar";
// The watcher's well-known name also serves as its interface name in the registration call.
constexpr const char* watcher_name = "org.kde.StatusNotifierWatcher";

// Introspection data for the two exported interfaces. export_objects looks each interface up by
// its name here, so renaming one means changing it in both places.
constexpr const char* introspection = R"xml(
<node>
  <interface name="org.kde.StatusNotifierItem">
    <property name="Category" type="s" access="read"/>
    <property name="Id" type="s" access="read"/>
    <property name="Title" type="s" access="read"/>
    <property name="Status" type="s" access="read"/>
    <property name="WindowId" type="i" access="read"/>
    <property name="IconThemePath" type="s" access="read"/>
    <property name="IconName" type="s" access="read"/>
    <property name="IconPixmap" type="a(iiay)" access="read"/>
    <property name="OverlayIconName" type="s" access="read"/>
    <property name="OverlayIconPixmap" type="a(iiay)" access="read"/>
    <property name="AttentionIconName" type="s" access="read"/>
    <property name="AttentionIconPixmap" type="a(iiay)" access="read"/>
    <property name="AttentionMovieName" type="s" access="read"/>
    <property name="ToolTip" type="(sa(iiay)ss)" access="read"/>
    <property name="ItemIsMenu" type="b" access="read"/>
    <property name="Menu" type="o" access="read"/>
    <method name="ContextMenu"><arg name="x" type="i" direction="in"/><arg name="y" type="i" direction="in"/></method>
    <method name="Activate"><arg name="x" type="i" direction="in"/><arg name="y" type="i" direction="in"/></method>
    <method name="SecondaryActivate"><arg name="x" type="i" direction="in"/><arg name="y" type="i" direction="in"/></method>
    <method name="Scroll"><arg name="delta" type="i" direction="in"/><arg name="orientation" type="s" direction="in"/></method>
    <signal name="NewTitle"/>
    <signal name="NewIcon"/>
    <signal name="NewToolTip"/>
    <signal name="NewStatus"><arg name="status" type="s"/></signal>
  </interface>
  <interface name="com.canonical.dbusmenu">
    <property name="Version" type="u" access="read"/>
    <property name="TextDirection" type="s" access="read"/>
    <property name="Status" type="s" access="read"/>
    <property name="IconThemePath" type="as" access="read"/>
    <method name="GetLayout">
      <arg name="parentId" type="i" direction="in"/>
      <arg name="recursionDepth" type="i" direction="in"/>
      <arg name="propertyNames" type="as" direction="in"/>
      <arg name="revision" type="u" direction="out"/>
      <arg name="layout" type="(ia{sv}av)" direction="out"/>
    </method>
    <method name="GetGroupProperties">
      <arg name="ids" type="ai" direction="in"/>
      <arg name="propertyNames" type="as" direction="in"/>
      <arg name="properties" type="a(ia{sv})" direction="out"/>
    </method>
    <method name="GetProperty">
      <arg name="id" type="i" direction="in"/>
      <arg name="name" type="s" direction="in"/>
      <arg name="value" type="v" direction="out"/>
    </method>
    <method name="Event">
      <arg name="id" type="i" direction="in"/>
      <arg name="eventId" type="s" direction="in"/>
      <arg name="data" type="v" direction="in"/>
      <arg name="timestamp" type="u" direction="in"/>
    </method>
    <method name="EventGroup">
      <arg name="events" type="a(isvu)" direction="in"/>
      <arg name="idErrors" type="ai" direction="out"/>
    </method>
    <method name="AboutToShow">
      <arg name="id" type="i" direction="in"/>
      <arg name="needUpdate" type="b" direction="out"/>
    </method>
    <method name="AboutToShowGroup">
      <arg name="ids" type="ai" direction="in"/>
      <arg name="updatesNeeded" type="ai" direction="out"/>
      <arg name="idErrors" type="ai" direction="out"/>
    </method>
    <signal name="ItemsPropertiesUpdated">
      <arg name="updatedProps" type="a(ia{sv})"/>
      <arg name="removedProps" type="a(ias)"/>
    </signal>
    <signal name="LayoutUpdated">
      <arg name="revision" type="u"/>
      <arg name="parent" type="i"/>
    </signal>
    <signal name="ItemActivationRequested">
      <arg name="id" type="i"/>
      <arg name="timestamp" type="u"/>
    </signal>
  </interface>
</node>)xml";

// The function-local static is parsed on first use, shared by both registrations, and kept for the
// life of the process.
GDBusNodeInfo* interfaces() {
  // Parsed once; the text is ours, so a failure is a programming error caught by any test run.
  static GDBusNodeInfo* info = g_dbus_node_info_new_for_xml(introspection, nullptr);
  return info;
}

// A fresh, empty a(iiay) array, served for the overlay and attention pixmaps.
GVariant* empty_pixmaps() { return g_variant_new_array(G_VARIANT_TYPE("(iiay)"), nullptr, 0); }

// Every menu call that names an id outside the menu ends here, with an InvalidArgs error that
// carries the id.
void return_unknown_item(GDBusMethodInvocation* invocation, gint32 id) {
  g_dbus_method_invocation_return_error(invocation, G_DBUS_ERROR, G_DBUS_ERROR_INVALID_ARGS,
                                        "no menu item with id %d", id);
}

}  // namespace

// The constructor is private, so start is the only way to build a notifier. On a failed export,
// the unique_ptr destroys the half-built object, and its destructor skips any registration still
// at 0.
result<std::unique_ptr<status_notifier>> status_notifier::start(item_description item,
                                                                std::vector<tray_entry> menu,
                                                                choice_fn on_choice) {
  GError* failure = nullptr;
  // g_bus_get_sync hands back a reference that the notifier takes over and its destructor
  // releases. On failure it sets failure instead, whose message is copied before the error is
  // freed.
  GDBusConnection* bus = g_bus_get_sync(G_BUS_TYPE_SESSION, nullptr, &failure);
  if (bus == nullptr) {
    std::string text = std::string("desktop tray: no session bus: ") + failure->message;
    g_error_free(failure);
    return error{std::move(text)};
  }
  // Plain new is used because std::make_unique cannot reach the private constructor.
  std::unique_ptr<status_notifier> notifier(
      new status_notifier(bus, std::move(item), std::move(menu), std::move(on_choice)));
  if (auto exported = notifier->export_objects(); !exported) return error{exported.error_message()};
  return notifier;
}

// The service name embeds the process id. Pid 4242, for example, gives
// org.kde.StatusNotifierItem-4242-1, so two running shells ask for different names.
status_notifier::status_notifier(GDBusConnection* bus, item_description item,
                                 std::vector<tray_entry> menu, choice_fn on_choice)
    : bus_(bus),
      item_(std::move(item)),
      menu_(std::move(menu)),
      on_choice_(std::move(on_choice)),
      service_name_("org.kde.StatusNotifierItem-" + std::to_string(getpid()) + "-1"),
      cancellable_(g_cancellable_new()) {}

status_notifier::~status_notifier() {
  // Cancelling first abandons a registration call still pending with the watcher.
  g_cancellable_cancel(cancellable_);
  // The watch goes before the object registrations, so no watcher callback reaches this object
  // while it is torn down.
  if (watcher_watch_ != 0) g_bus_unwatch_name(watcher_watch_);
  if (menu_registration_ != 0) g_dbus_connection_unregister_object(bus_, menu_registration_);
  if (item_registration_ != 0) g_dbus_connection_unregister_object(bus_, item_registration_);
  g_object_unref(cancellable_);
  // The connection reference from start is released last, after every call above that still used
  // it.
  g_object_unref(bus_);
}

result<nothing> status_notifier::export_objects() {
  // Neither vtable has a property setter, which matches the read-only properties. this is passed
  // as user data, and the static callbacks cast it back.
  static const GDBusInterfaceVTable item_vtable = {on_item_call, on_item_property, nullptr, {}};
  static const GDBusInterfaceVTable menu_vtable = {on_menu_call, on_menu_property, nullptr, {}};
  GError* failure = nullptr;
  item_registration_ = g_dbus_connection_register_object(
      bus_, item_path,
      g_dbus_node_info_lookup_interface(interfaces(), "org.kde.StatusNotifierItem"), &item_vtable,
      this, nullptr, &failure);
  // The menu is registered only if the item succeeded. Either failure leaves menu_registration_ at
  // 0 with failure set, so the single check below covers both.
  if (item_registration_ != 0) {
    menu_registration_ = g_dbus_connection_register_object(
        bus_, menu_path, g_dbus_node_info_lookup_interface(interfaces(), "com.canonical.dbusmenu"),
        &menu_vtable, this, nullptr, &failure);
  }
  if (menu_registration_ == 0) {
    std::string text = std::string("desktop tray: ") + failure->message;
    g_error_free(failure);
    return error{std::move(text)};
  }
  // The name only lets a watcher tell items apart; losing it to a stale owner is harmless, so
  // the request is not checked.
  g_bus_own_name_on_connection(bus_, service_name_.c_str(), G_BUS_NAME_OWNER_FLAGS_NONE, nullptr,
                               nullptr, nullptr, nullptr);
  // A name watch reports the current state right away: on_watcher_appeared if a watcher already
  // owns the name, otherwise on_watcher_vanished. After that it reports each later change.
  watcher_watch_ =
      g_bus_watch_name_on_connection(bus_, watcher_name, G_BUS_NAME_WATCHER_FLAGS_NONE,
                                     on_watcher_appeared, on_watcher_vanished, this, nullptr);
  return nothing{};
}

void status_notifier::on_watcher_appeared(GDBusConnection*, const gchar*, const gchar*,
                                          gpointer self) {
  static_cast<status_notifier*>(self)->register_with_watcher();
}

void status_notifier::on_watcher_vanished(GDBusConnection*, const gchar*, gpointer self) {
  auto* notifier = static_cast<status_notifier*>(self);
  // told_no_watcher_ makes the notice print only once per notifier, however often the watcher
  // comes and goes.
  if (notifier->told_no_watcher_) return;
  notifier->told_no_watcher_ = true;
  std::fputs(
      "desktop tray: no StatusNotifierWatcher on the session bus; the tray icon appears when a "
      "panel offers one\n",
      stderr);
}

// The call passes no reply callback and uses the default timeout (-1), so a refused registration
// goes unreported. cancellable_ lets the destructor abandon a call still pending.
void status_notifier::register_with_watcher() {
  // A watcher that restarts (a panel reloading) forgets its items; registering again on each
  // appearance puts the icon back.
  g_dbus_connection_call(bus_, watcher_name, "/StatusNotifierWatcher", watcher_name,
                         "RegisterStatusNotifierItem", g_variant_new("(s)", service_name_.c_str()),
                         nullptr, G_DBUS_CALL_FLAGS_NONE, -1, cancellable_, nullptr, nullptr);
}

// Ids are row numbers, so a new menu can give an old id to a different row. LayoutUpdated with
// parent 0 and the bumped revision (2 after the first replacement, since it starts at 1) tells the
// panel to fetch the whole layout again.
void status_notifier::replace_menu(std::vector<tray_entry> menu) {
  menu_ = std::move(menu);
  ++revision_;
  g_dbus_connection_emit_signal(bus_, nullptr, menu_path, "com.canonical.dbusmenu", "LayoutUpdated",
                                g_variant_new("(ui)", revision_, 0), nullptr);
}

// Builds a new a(iiay) on each call from item_.pixmaps, with one (width, height, bytes) entry per
// pixmap in stored order.
GVariant* status_notifier::pixmaps_variant() const {
  GVariantBuilder pixmaps;
  g_variant_builder_init(&pixmaps, G_VARIANT_TYPE("a(iiay)"));
  for (const auto& pixmap : item_.pixmaps) {
    GVariant* bytes = g_variant_new_fixed_array(G_VARIANT_TYPE_BYTE, pixmap.argb.data(),
                                                pixmap.argb.size(), sizeof(guint8));
    g_variant_builder_add(&pixmaps, "(ii@ay)", pixmap.width, pixmap.height, bytes);
  }
  return g_variant_builder_end(&pixmaps);
}

// Activate, SecondaryActivate, ContextMenu and Scroll all get the same empty success reply and are
// otherwise ignored.
void status_notifier::on_item_call(GDBusConnection*, const gchar*, const gchar*, const gchar*,
                                   const gchar*, GVariant*, GDBusMethodInvocation* invocation,
                                   gpointer) {
  // The item is a menu (ItemIsMenu): a click opens the menu, and the panel does that itself.
  g_dbus_method_invocation_return_value(invocation, nullptr);
}

// Each read is answered from item_ at the time of the call. Category, Status, WindowId, ItemIsMenu
// and Menu are fixed values.
GVariant* status_notifier::on_item_property(GDBusConnection*, const gchar*, const gchar*,
                                            const gchar*, const gchar* property, GError**,
                                            gpointer self) {
  const auto& notifier = *static_cast<status_notifier*>(self);
  const std::string_view name(property);
  if (name == "Category") return g_variant_new_string("ApplicationStatus");
  if (name == "Id") return g_variant_new_string(notifier.item_.id.c_str());
  if (name == "Title") return g_variant_new_string(notifier.item_.title.c_str());
  if (name == "Status") return g_variant_new_string("Active");
  if (name == "WindowId") return g_variant_new_int32(0);
  if (name == "IconName") return g_variant_new_string(notifier.item_.icon_name.c_str());
  if (name == "IconPixmap") return notifier.pixmaps_variant();
  if (name == "OverlayIconPixmap" || name == "AttentionIconPixmap") return empty_pixmaps();
  if (name == "ToolTip") {
    // The tooltip reuses the icon name and pixmaps, with the title as its heading and an empty
    // body.
    return g_variant_new("(s@a(iiay)ss)", notifier.item_.icon_name.c_str(),
                         notifier.pixmaps_variant(), notifier.item_.title.c_str(), "");
  }
  if (name == "ItemIsMenu") return g_variant_new_boolean(TRUE);
  if (name == "Menu") return g_variant_new_object_path(menu_path);
  return g_variant_new_string("");  // IconThemePath and the unused overlay and attention names
}

// Every menu property is a constant, independent of the menu's contents.
GVariant* status_notifier::on_menu_property(GDBusConnection*, const gchar*, const gchar*,
                                            const gchar*, const gchar* property, GError**,
                                            gpointer) {
  const std::string_view name(property);
  if (name == "Version") return g_variant_new_uint32(3);
  if (name == "TextDirection") return g_variant_new_string("ltr");
  if (name == "Status") return g_variant_new_string("normal");
  return g_variant_new_strv(nullptr, 0);  // IconThemePath
}

void status_notifier::on_menu_call(GDBusConnection*, const gchar*, const gchar*, const gchar*,
                                   const gchar* method, GVariant* parameters,
                                   GDBusMethodInvocation* invocation, gpointer self) {
  auto& notifier = *static_cast<status_notifier*>(self);
  const std::string_view name(method);
  // recursionDepth and propertyNames are parsed but skipped, so every reply carries all properties
  // of a flat menu.
  if (name == "GetLayout") {
    gint32 parent = 0;
    g_variant_get(parameters, "(i@i@as)", &parent, nullptr, nullptr);
    // Parent 0 is the root, and the reply lists every row as a child.
    if (parent == 0) {
      return g_dbus_method_invocation_return_value(
          invocation, dbus_menu_layout(notifier.menu_, notifier.revision_));
    }
    // Any other parent must name a row. That row comes back as a leaf with the current revision,
    // its own id and no children.
    const auto row = row_of_item(notifier.menu_, parent);
    if (!row) return return_unknown_item(invocation, parent);
    return g_dbus_method_invocation_return_value(
        invocation, g_variant_new("(u(i@a{sv}@av))", notifier.revision_, parent,
                                  dbus_menu_properties(notifier.menu_[*row]),
                                  g_variant_new_array(G_VARIANT_TYPE_VARIANT, nullptr, 0)));
  }
  // Ids outside the menu are left out of the reply instead of failing the call, and the requested
  // property names are ignored.
  if (name == "GetGroupProperties") {
    GVariantIter* ids = nullptr;
    g_variant_get(parameters, "(ai@as)", &ids, nullptr);
    GVariantBuilder found;
    g_variant_builder_init(&found, G_VARIANT_TYPE("a(ia{sv})"));
    gint32 id = 0;
    while (g_variant_iter_next(ids, "i", &id)) {
      if (const auto row = row_of_item(notifier.menu_, id)) {
        g_variant_builder_add(&found, "(i@a{sv})", id, dbus_menu_properties(notifier.menu_[*row]));
      }
    }
    // g_variant_get allocated this iterator for the "ai" argument, so it is freed here once all
    // ids are read.
    g_variant_iter_free(ids);
    return g_dbus_method_invocation_return_value(
        invocation, g_variant_new("(@a(ia{sv}))", g_variant_builder_end(&found)));
  }
  if (name == "GetProperty") {
    gint32 id = 0;
    const gchar* key = nullptr;
    g_variant_get(parameters, "(i&s)", &id, &key);
    // Builds the row's full property dictionary and looks the key up in it. A missing row and a
    // missing key end in the same error. Asking for "enabled" on an enabled row therefore fails,
    // because the dictionary only ever holds "enabled" when it is false.
    const auto row = row_of_item(notifier.menu_, id);
    GVariant* properties = row ? dbus_menu_properties(notifier.menu_[*row]) : nullptr;
    GVariant* value =
        properties != nullptr ? g_variant_lookup_value(properties, key, nullptr) : nullptr;
    // ref_sink followed by unref disposes of the floating dictionary, which nothing else took
    // over.
    if (properties != nullptr) g_variant_unref(g_variant_ref_sink(properties));
    if (value == nullptr) return return_unknown_item(invocation, id);
    g_dbus_method_invocation_return_value(invocation, g_variant_new("(v)", value));
    // The lookup's own reference is dropped once the reply has been built.
    return g_variant_unref(value);
  }
  if (name == "Event") {
    gint32 id = 0;
    const gchar* event = nullptr;
    g_variant_get(parameters, "(i&s@vu)", &id, &event, nullptr, nullptr);
    // An unknown id is refused before any reply, so no choice is made for it.
    if (!row_of_item(notifier.menu_, id)) return return_unknown_item(invocation, id);
    // Answer first: a choice may quit the shell, and the panel should not wait on that.
    g_dbus_method_invocation_return_value(invocation, nullptr);
    return notifier.choose(id, event);
  }
  // Unknown ids are returned in idErrors while the known events are collected. The choices run
  // only after the reply, in the order the panel sent them, for the same reason as in Event.
  if (name == "EventGroup") {
    GVariantIter* events = nullptr;
    g_variant_get(parameters, "(a(isvu))", &events);
    GVariantBuilder unknown;
    g_variant_builder_init(&unknown, G_VARIANT_TYPE("ai"));
    std::vector<std::pair<gint32, std::string>> chosen;
    gint32 id = 0;
    const gchar* event = nullptr;
    while (g_variant_iter_next(events, "(i&s@vu)", &id, &event, nullptr, nullptr)) {
      if (row_of_item(notifier.menu_, id)) {
        // The event name is copied because the &s pointer borrows from the message, and the
        // iterator is freed before the choices run.
        chosen.emplace_back(id, event);
      } else {
        g_variant_builder_add(&unknown, "i", id);
      }
    }
    g_variant_iter_free(events);
    g_dbus_method_invocation_return_value(invocation,
                                          g_variant_new("(@ai)", g_variant_builder_end(&unknown)));
    for (const auto& [item, kind] : chosen) notifier.choose(item, kind.c_str());
    return;
  }
  // Nothing in the menu is filled in lazily, so it never needs an update before being shown.
  if (name == "AboutToShow") {
    return g_dbus_method_invocation_return_value(invocation, g_variant_new("(b)", FALSE));
  }
  // Both lists come back empty: no updates needed and no id errors, whatever ids are asked for.
  if (name == "AboutToShowGroup") {
    return g_dbus_method_invocation_return_value(
        invocation, g_variant_new("(@ai@ai)", g_variant_new_array(G_VARIANT_TYPE_INT32, nullptr, 0),
                                  g_variant_new_array(G_VARIANT_TYPE_INT32, nullptr, 0)));
  }
  // Any method not handled above gets UnknownMethod with its name.
  g_dbus_method_invocation_return_error(invocation, G_DBUS_ERROR, G_DBUS_ERROR_UNKNOWN_METHOD,
                                        "unknown method %s", method);
}

void status_notifier::choose(gint32 item_id, const gchar* event_id) {
  // Only "clicked" events act; any other event id is ignored.
  if (g_strcmp0(event_id, "clicked") != 0) return;
  const auto row = row_of_item(menu_, item_id);
  // The header and the counter are disabled: panels grey them out, and a direct call on them
  // is refused here as well.
  if (!row || !menu_[*row].enabled || menu_[*row].what == tray_entry::kind::separator) return;
  // The callback receives the chosen entry from menu_ itself rather than its id.
  on_choice_(menu_[*row]);
}

}  // namespace fernholt::tray
