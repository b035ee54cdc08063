#!/usr/bin/env python3
"""The fcitx5 addon in real programs: a real fcitx5 on a private D-Bus
session and a private X server, with nothing installed: the addon and its
files come from the build (FCITX_ADDON_DIRS and XDG_DATA_DIRS), its
configuration from a temporary HOME. The same programs as ibus_test (a
GTK 3 and a GTK 4 program through PyGObject, a Qt 6 program) get the same
rows, typed with xdotool, each field read back and compared with
merolipa-aksara's output for the same Latin. Run under dbus-run-session,
with the system's Python. FCITX5_TEST_CLIENTS names some of gtk3, gtk4 and
qt to run only those, and FCITX5_TEST_ROWS some row names.

Usage: dbus-run-session -- /usr/bin/python3 fcitx5_test.py BUILD_DIR \
           MEROLIPA_AKSARA QT_CLIENT
"""
import os
import shutil
import subprocess
import sys
import tempfile
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from desktop import Desktop, check, run_checks, wait_for  # noqa: E402
from ibus_test import ALTERNATIVE, ROWS, Client, give_keys  # noqa: E402

IBUS_TEST = os.path.join(os.path.dirname(os.path.abspath(__file__)), "ibus_test.py")

# The engine first in the group and active in every program from the start,
# with nothing shown when it turns on: the keys go to it at once.
PROFILE = """[Groups/0]
Name=Default
Default Layout=us
DefaultIM=merolipa

[Groups/0/Items/0]
Name=keyboard-us
Layout=

[Groups/0/Items/1]
Name=merolipa
Layout=

[GroupOrder]
0=Default
"""
CONFIG = """[Behavior]
ActiveByDefault=True
ShareInputState=All
ShowInputMethodInformation=False
"""

# Rows a client keeps to, where it differs from the first: the engine takes
# no written word up in GTK 4 and Qt under fcitx5 either (their ways are
# those of IBus), and GTK 3 and Qt, which tell of a click in the same text
# only by the caret, have the word written at the click.
ONLY = {
    "gtk3": {"Ctrl+A and Backspace at 0 ms after a written word": True, "a click inside an earlier word": False,
             ALTERNATIVE: True},
    "gtk4": {"a click inside an earlier word": False, "a word cut by a change of window": False,
             "a suffix after a written word": False, "Backspace after a written word": False,
             "Backspace after a written word that ends in pamaaeh": False, "a letter inside a written word": False},
    "qt": {"a click inside an earlier word": False, ALTERNATIVE: True, "a suffix after a written word": False,
           "Backspace after a written word": False, "Backspace after a written word that ends in pamaaeh": False,
           "a letter inside a written word": False},
}


# A click in earlier text with the word open: written where the click put
# the caret, and the letters after it a word of their own.
EXTRA = [
    ("letters after a click inside an earlier word", "entry",
     [("type", "abdi kumaha"), ("click", 14), ("type", "ng"), ("key", "Escape")],
     lambda text, e: e("kumaha") + e("ng") in text and sorted(text) == sorted(e("abdi kumaha") + e("ng"))),
]


def start_fcitx5(desk, build):
    """fcitx5 on the desktop's D-Bus session, with the addon from the build
    and the profile above in the desktop's XDG_CONFIG_HOME; only what the
    programs need, no panel and no IBus frontend (it would take IBus's name
    on the session). True once it runs."""
    env = desk.env
    os.makedirs(os.path.join(env["XDG_CONFIG_HOME"], "fcitx5"), exist_ok=True)
    for name, text in (("profile", PROFILE), ("config", CONFIG)):
        with open(os.path.join(env["XDG_CONFIG_HOME"], "fcitx5", name), "w") as f:
            f.write(text)
    env.update(FCITX_ADDON_DIRS=os.path.join(build, "fcitx5", "lib") + ":/usr/lib/x86_64-linux-gnu/fcitx5",
               XDG_DATA_DIRS=build + ":/usr/share", GTK_IM_MODULE="fcitx", QT_IM_MODULE="fcitx",
               XMODIFIERS="@im=fcitx")
    desk.spawn(["fcitx5", "--disable=all", "--enable=dbus,dbusfrontend,xcb,xim,keyboard,merolipa"])

    # Asked before fcitx5 has its name, D-Bus would start another one.
    def running():
        return "true" in desk.run(["dbus-send", "--session", "--print-reply", "--dest=org.freedesktop.DBus",
                                   "/org/freedesktop/DBus", "org.freedesktop.DBus.NameHasOwner",
                                   "string:org.fcitx.Fcitx5"])
    return wait_for(running, 20, 0.2)


def main():
    build, converter, qt_client = sys.argv[1:4]
    home = tempfile.mkdtemp(prefix="merolipa-fcitx5-")
    desk = Desktop()
    env = desk.env
    for name in ("HOME", "XDG_CONFIG_HOME", "XDG_CACHE_HOME", "XDG_DATA_HOME", "XDG_STATE_HOME"):
        env[name] = os.path.join(home, name.lower())
        os.makedirs(env[name])
    env.update(LANG="C.UTF-8", LC_ALL="C.UTF-8", NO_AT_BRIDGE="1", GDK_BACKEND="x11", GSK_RENDERER="cairo")
    env.pop("QT_QPA_PLATFORM", None)
    clients = []
    try:
        check(start_fcitx5(desk, build), "fcitx5 runs on the private session")
        only = os.environ.get("FCITX5_TEST_CLIENTS", "gtk3 gtk4 qt").split()

        def expected(latin):
            """merolipa-aksara's script for the Latin, with |text between bars| kept as it is."""
            parts = latin.split("|")
            return "".join(part if i % 2 else subprocess.run(
                [converter], input=part.encode(), capture_output=True).stdout.decode()
                for i, part in enumerate(parts))

        elsewhere = Client(desk, ["xterm", "-title", "ime-elsewhere", "-geometry", "20x2+700+500"], "ime-elsewhere")
        clients.append(elsewhere)

        def clear(client, field):
            for _ in range(3):
                for key in ("Escape", "ctrl+a", "BackSpace"):
                    desk.xdotool("key", key)
                    time.sleep(0.05)
                if wait_for(lambda: client.text(field) in ("", None), 2):
                    return

        def typed(client, name):
            client.click("entry")
            check(give_keys(desk), "%s: é, dead_acute, Compose and • have keys" % name)

            def probe():
                clear(client, "entry")
                desk.xdotool("type", "k ")
                return wait_for(lambda: client.text() == expected("k "), 2)
            on = wait_for(probe, 15, 0.1)
            check(on, "%s: the addon from the build writes into the program" % name)
            if not on:
                return
            engine = desk.run(["fcitx5-remote", "-n"]).strip()
            check(engine == "merolipa", "%s: fcitx5-remote names the input method: %r" % (name, engine))
            clear(client, "entry")
            line = "Kuring nyerat ka sadérék, teu hésé 17 "
            desk.xdotool("type", "--delay", "30", line)
            wait_for(lambda: client.text() == expected(line), 10)
            check(client.text() == expected(line), "%s: %r comes back as %r (merolipa-aksara: %r)"
                  % (name, line, client.text(), expected(line)))

            # A click into another field writes the open word once.
            clear(client, "entry")
            desk.xdotool("type", "--delay", "30", "kuring nyerat")
            time.sleep(0.5)
            check(client.text() == expected("kuring "), "%s: the last word is still in the preedit: %r"
                  % (name, client.text()))
            client.click("other")
            wait_for(lambda: client.text() == expected("kuring nyerat"), 5)
            check(client.text() == expected("kuring nyerat") and client.text("other") in ("", None),
                  "%s: a click elsewhere writes it: %r, %r" % (name, client.text(), client.text("other")))
            client.click("entry")

            for row, field, steps, want in ROWS + EXTRA:
                if os.environ.get("FCITX5_TEST_ROWS") and row not in os.environ["FCITX5_TEST_ROWS"]:
                    continue
                if not client.has(field) or not ONLY.get(name, {}).get(row, row != ALTERNATIVE or name == "gtk4"):
                    continue
                client.click(field)
                clear(client, field)
                for step in steps:
                    if step[0] == "click":
                        time.sleep(0.5)
                        client.click(field, step[1])
                        time.sleep(0.2)
                    elif step[0] == "paste":
                        subprocess.run(["xclip", "-selection", "clipboard"], input=step[1].encode(), env=env,
                                       stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
                        desk.xdotool("key", "ctrl+v")
                        time.sleep(0.3)
                    elif step[0] == "away":
                        time.sleep(0.5)
                        desk.xdotool("windowactivate", "--sync", elsewhere.wid)
                        time.sleep(0.3)
                        desk.xdotool("windowactivate", "--sync", client.wid)
                        time.sleep(0.3)
                    else:
                        desk.xdotool(*step)
                if callable(want):
                    def good():
                        text = client.text(field)
                        return text is not None and want(text, expected)
                    what = ""
                else:
                    wanted = expected(want)

                    def good():
                        return client.text(field) == wanted
                    what = " (want %r)" % wanted
                wait_for(good, 3)
                check(good(), "%s, %s: %r%s" % (name, row, client.text(field), what))

            # Switching the engine off writes the word at once, and switching
            # it on again in another field brings nothing back there.
            client.click("entry")
            clear(client, "entry")
            desk.xdotool("type", "kumaha")
            time.sleep(0.5)
            desk.run(["fcitx5-remote", "-c"])
            want = expected("kumaha")
            wait_for(lambda: client.text() == want, 5)
            check(client.text() == want, "%s: the engine switched off writes the word: %r" % (name, client.text()))
            client.click("other")
            clear(client, "other")
            desk.run(["fcitx5-remote", "-o"])
            desk.xdotool("type", "x ")
            wait_for(lambda: client.text("other") == expected("x "), 5)
            check(client.text("other") == expected("x ") and client.text() == want,
                  "%s: switched off and on, another field gets only what is typed there: %r, %r"
                  % (name, client.text("other"), client.text()))

        for name, argv in (("gtk3", ["/usr/bin/python3", IBUS_TEST, "gtk-client", "3.0", "ime-client-gtk3"]),
                           ("gtk4", ["/usr/bin/python3", IBUS_TEST, "gtk-client", "4.0", "ime-client-gtk4"]),
                           ("qt", [qt_client])):
            if name not in only:
                continue
            title = "ime-client-qt" if name == "qt" else "ime-client-" + name
            client = Client(desk, argv, title)
            clients.append(client)
            check(client.wid is not None, "the %s window opens" % name)
            if client.wid:
                typed(client, name)
            client.close()
    finally:
        for client in clients:
            if client.proc.poll() is None:
                client.close()
        desk.close()
        shutil.rmtree(home, ignore_errors=True)


if __name__ == "__main__":
    run_checks(main)
