#!/usr/bin/python3
"""A desktop panel's side of the tray for the desktop journeys: it owns
org.kde.StatusNotifierWatcher on the test's private session bus, records the items that
register, and reads and clicks an item's com.canonical.dbusmenu menu as a panel does.

It speaks JSON lines: it prints {"ready": true} once the watcher name is owned and
{"registered": {"bus": ..., "path": ...}} for each item; on standard input it takes
{"op": "layout"}, {"op": "item"} and {"op": "click", "label": ...} and answers each with
{"reply": ...} or {"error": ...}."""

import json
import sys

import gi

gi.require_version("Gio", "2.0")
from gi.repository import Gio, GLib  # noqa: E402

WATCHER = "org.kde.StatusNotifierWatcher"
WATCHER_XML = """
<node>
  <interface name="org.kde.StatusNotifierWatcher">
    <method name="RegisterStatusNotifierItem"><arg name="service" type="s" direction="in"/></method>
    <method name="RegisterStatusNotifierHost"><arg name="service" type="s" direction="in"/></method>
    <property name="RegisteredStatusNotifierItems" type="as" access="read"/>
    <property name="IsStatusNotifierHostRegistered" type="b" access="read"/>
    <property name="ProtocolVersion" type="i" access="read"/>
    <signal name="StatusNotifierItemRegistered"><arg type="s"/></signal>
    <signal name="StatusNotifierHostRegistered"/>
  </interface>
</node>"""

bus = Gio.bus_get_sync(Gio.BusType.SESSION, None)
items = []


def say(message):
    sys.stdout.write(json.dumps(message) + "\n")
    sys.stdout.flush()


def on_call(connection, sender, path, interface, method, parameters, invocation):
    if method == "RegisterStatusNotifierItem":
        service = parameters.unpack()[0]
        item = (
            {"bus": sender, "path": service}
            if service.startswith("/")
            else {"bus": service, "path": "/StatusNotifierItem"}
        )
        items.append(item)
        connection.emit_signal(
            None, "/StatusNotifierWatcher", WATCHER, "StatusNotifierItemRegistered",
            GLib.Variant("(s)", (item["bus"] + item["path"],)),
        )
        say({"registered": item})
    invocation.return_value(None)


def on_property(connection, sender, path, interface, name):
    if name == "RegisteredStatusNotifierItems":
        return GLib.Variant("as", [i["bus"] + i["path"] for i in items])
    if name == "IsStatusNotifierHostRegistered":
        return GLib.Variant("b", True)
    return GLib.Variant("i", 0)


def call(bus_name, path, interface, method, args, reply_type=None):
    return bus.call_sync(
        bus_name, path, interface, method, args,
        GLib.VariantType(reply_type) if reply_type else None,
        Gio.DBusCallFlags.NONE, 5000, None,
    )


def item_property(item, name):
    reply = call(item["bus"], item["path"], "org.freedesktop.DBus.Properties", "Get",
                 GLib.Variant("(ss)", ("org.kde.StatusNotifierItem", name)), "(v)")
    return reply.unpack()[0]


def menu_rows(item):
    menu_path = item_property(item, "Menu")
    revision, (root, _props, children) = call(
        item["bus"], menu_path, "com.canonical.dbusmenu", "GetLayout",
        GLib.Variant("(iias)", (0, -1, [])), "(u(ia{sv}av))",
    ).unpack()
    rows = []
    for item_id, properties, _grandchildren in children:
        rows.append({
            "id": item_id,
            "type": properties.get("type", "standard"),
            "label": properties.get("label", ""),
            "enabled": properties.get("enabled", True),
        })
    return menu_path, revision, rows


def handle(command):
    if not items:
        raise RuntimeError("no item has registered")
    item = items[-1]
    op = command["op"]
    if op == "item":
        pixmaps = item_property(item, "IconPixmap")
        return {
            "id": item_property(item, "Id"),
            "title": item_property(item, "Title"),
            "itemIsMenu": item_property(item, "ItemIsMenu"),
            "pixmapSizes": [[w, h, len(data)] for w, h, data in pixmaps],
        }
    if op == "layout":
        _path, revision, rows = menu_rows(item)
        return {"revision": revision, "rows": rows}
    if op == "click":
        menu_path, _revision, rows = menu_rows(item)
        row = next((r for r in rows if r["label"] == command["label"]), None)
        if row is None:
            raise RuntimeError(f"no menu row labelled {command['label']!r}")
        call(item["bus"], menu_path, "com.canonical.dbusmenu", "Event",
             GLib.Variant("(isvu)", (row["id"], "clicked", GLib.Variant("i", 0), 0)))
        return "clicked"
    raise RuntimeError(f"unknown op {op!r}")


def on_stdin(channel, condition):
    line = channel.readline()
    if not line:
        loop.quit()
        return False
    try:
        say({"reply": handle(json.loads(line))})
    except Exception as failure:  # every failure goes back to the test as text
        say({"error": str(failure)})
    return True


node = Gio.DBusNodeInfo.new_for_xml(WATCHER_XML)
bus.register_object("/StatusNotifierWatcher", node.interfaces[0], on_call, on_property, None)
Gio.bus_own_name_on_connection(
    bus, WATCHER, Gio.BusNameOwnerFlags.NONE, lambda *_: say({"ready": True}), None
)
loop = GLib.MainLoop()
GLib.io_add_watch(GLib.IOChannel.unix_new(sys.stdin.fileno()), GLib.IO_IN | GLib.IO_HUP, on_stdin)
loop.run()
