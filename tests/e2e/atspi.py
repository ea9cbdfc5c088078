#!/usr/bin/python3
"""What a screen reader sees of Tolvane, read over the real AT-SPI bus.

  atspi.py focused           prints the focused object of Tolvane as "role|name|description"
  atspi.py windows           prints each window of Tolvane as "role|name"
  atspi.py find ROLE NAME [WINDOW]
                             prints "role|name|description|states" of the first object with that
                             role whose name starts with NAME, in the window named WINDOW if given
  atspi.py text NAME         prints the text of the first object named NAME
  atspi.py box focused|ROLE NAME
                             prints "x y width height" of the focused object, or of the first
                             object with that role whose name starts with NAME, on the screen
  atspi.py listen            prints every event Tolvane sends of the kinds a screen reader listens
                             to, one a line ("type|role|name|detail"), until it is stopped
"""
import sys

import gi

gi.require_version("Atspi", "2.0")
from gi.repository import Atspi  # noqa: E402

APPLICATION = "Tolvane"


def application():
    desktop = Atspi.get_desktop(0)
    for index in range(desktop.get_child_count()):
        app = desktop.get_child_at_index(index)
        if app is not None and app.get_name() == APPLICATION:
            return app
    return None


def walk(node, depth=0):
    if node is None or depth > 60:
        return
    yield node
    try:
        count = node.get_child_count()
    except Exception:
        return
    for index in range(count):
        try:
            child = node.get_child_at_index(index)
        except Exception:
            continue
        yield from walk(child, depth + 1)


def describe(node):
    return "|".join([node.get_role_name(), node.get_name() or "", node.get_description() or ""])


def is_focused(node):
    return node.get_state_set().contains(Atspi.StateType.FOCUSED)


def focused_node():
    """Tolvane's focused object, or None. Qt leaves the focused state on a list's current item after
    the focus has left the list: an item counts only while its list has the focus, and then stands
    for the list."""
    app = application()
    if app is None:
        return None
    for node in walk(app):
        try:
            if not is_focused(node):
                continue
            role = node.get_role_name()
            if role == "list item":
                if is_focused(node.get_parent()):
                    return node
                continue
            if role == "list":
                for index in range(node.get_child_count()):
                    item = node.get_child_at_index(index)
                    if item.get_role_name() == "list item" and is_focused(item):
                        return item
            return node
        except Exception:
            continue
    return None


def focused():
    node = focused_node()
    if node is None:
        return 1
    print(describe(node))
    return 0


def windows():
    app = application()
    if app is None:
        return 1
    for index in range(app.get_child_count()):
        window = app.get_child_at_index(index)
        print(f"{window.get_role_name()}|{window.get_name() or ''}")
    return 0


def named(role, name):
    app = application()
    if app is None:
        return None
    for node in walk(app):
        try:
            if node.get_role_name() == role and (node.get_name() or "").startswith(name):
                return node
        except Exception:
            continue
    return None


def find(role, name, window=None):
    app = application()
    if app is None:
        return 1
    roots = [app]
    if window is not None:
        roots = [app.get_child_at_index(index) for index in range(app.get_child_count())]
        roots = [root for root in roots if root is not None and root.get_name() == window]
    for node in (node for root in roots for node in walk(root)):
        try:
            if node.get_role_name() == role and (node.get_name() or "").startswith(name):
                states = sorted(Atspi.StateType(s).value_nick for s in node.get_state_set().get_states())
                print(describe(node) + "|" + ",".join(states))
                return 0
        except Exception:
            continue
    return 1


def text(name):
    app = application()
    if app is None:
        return 1
    for node in walk(app):
        try:
            if (node.get_name() or "") == name:
                content = node.get_text_iface()
                if content is None:
                    continue
                print(content.get_text(0, content.get_character_count()))
                return 0
        except Exception:
            continue
    return 1


def box(*query):
    node = focused_node() if query == ("focused",) else named(*query)
    if node is None:
        return 1
    extents = node.get_extents(Atspi.CoordType.SCREEN)
    print(extents.x, extents.y, extents.width, extents.height)
    return 0


# The events Orca asks for: a toolkit sends only what some listener asked for, so these are what a
# screen-reader user's desktop carries.
SCREEN_READER_EVENTS = (
    "focus:",
    "object:property-change:accessible-name",
    "object:property-change:accessible-description",
    "object:property-change:accessible-value",
    "object:text-caret-moved",
    "object:text-changed:delete",
    "object:text-changed:insert",
    "object:active-descendant-changed",
    "object:children-changed:add",
    "object:children-changed:remove",
    "object:state-changed:",
    "object:text-attributes-changed",
    "object:text-selection-changed",
    "object:selection-changed",
    "object:value-changed",
    "window:activate",
    "window:deactivate",
    "window:create",
    "window:destroy",
)


def listen():
    def on_event(event):
        try:
            source = event.source
            app = source.get_application()
            if app is None or app.get_name() != APPLICATION:
                return
            role = source.get_role_name()
            name = source.get_name() or ""
        except Exception:
            role, name = "?", "?"
        detail = event.any_data if isinstance(event.any_data, (str, int)) else ""
        print(f"{event.type}|{role}|{name}|{detail}", flush=True)

    listener = Atspi.EventListener.new(on_event)
    for kind in SCREEN_READER_EVENTS:
        listener.register(kind)
    print("listening", flush=True)
    Atspi.event_main()
    return 0


def main(argv):
    command = argv[1] if len(argv) > 1 else ""
    if command == "focused":
        return focused()
    if command == "windows":
        return windows()
    if command == "find" and len(argv) in (4, 5):
        return find(*argv[2:])
    if command == "text" and len(argv) == 3:
        return text(argv[2])
    if command == "box" and len(argv) in (3, 4):
        return box(*argv[2:])
    if command == "listen":
        return listen()
    print(__doc__, file=sys.stderr)
    return 2


if __name__ == "__main__":
    sys.exit(main(sys.argv))
