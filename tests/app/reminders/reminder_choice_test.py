#!/usr/bin/python3
"""The player's choice of reminders, the timer it enables and the notification it shows.

On a private session bus: python3-dbusmock's notification daemon (one that takes actions) and a
mock of the systemd user manager that records the calls the game makes of it. The game is run
as the player would: the main menu's "Daily reminder" switch pressed by a script, the app sent
to the background and back, `--deliver-reminders` at chosen moments (--now), `--forget`.

    reminder_choice_test.py SURGERY_EXE WORK_DIR
"""
import json
import os
import shutil
import subprocess
import sys
import time
import unittest

import dbus
import dbusmock

SURGERY = sys.argv[1]
WORK = sys.argv[2]
T0 = 1766000000
DAY = 86400
APP_ID = "org.surgerystudio.surgery"
TIMER = "surgery-reminders.timer"


def run(*args, **kw):
    return subprocess.run([SURGERY, *args], capture_output=True, text=True, timeout=60, **kw)


class ReminderChoice(dbusmock.DBusTestCase):
    @classmethod
    def setUpClass(cls):
        cls.start_session_bus()
        cls.bus = cls.get_dbus(system_bus=False)

    def setUp(self):
        self.daemon, obj = self.spawn_server_template(
            "notification_daemon", {"capabilities": "body actions"}, stdout=subprocess.DEVNULL)
        self.notes = dbus.Interface(obj, dbusmock.MOCK_IFACE)
        self.manager = self.spawn_server(
            "org.freedesktop.systemd1", "/org/freedesktop/systemd1",
            "org.freedesktop.systemd1.Manager", system_bus=False, stdout=subprocess.DEVNULL)
        self.units = dbus.Interface(
            self.bus.get_object("org.freedesktop.systemd1", "/org/freedesktop/systemd1"),
            dbusmock.MOCK_IFACE)
        self.units.AddMethods("org.freedesktop.systemd1.Manager", [
            ("EnableUnitFiles", "asbb", "ba(sss)", "ret = (True, [])"),
            ("DisableUnitFiles", "asb", "a(sss)", "ret = []"),
            ("Reload", "", "", ""),
            ("StartUnit", "ss", "o", "ret = '/org/freedesktop/systemd1/job/1'"),
            ("StopUnit", "ss", "o", "ret = '/org/freedesktop/systemd1/job/2'"),
        ])
        self.data = os.path.join(WORK, self.id().rsplit(".", 1)[-1])
        shutil.rmtree(self.data, ignore_errors=True)
        os.makedirs(self.data)

    def tearDown(self):
        for p in (self.daemon, self.manager):
            p.terminate()
            p.wait()

    def play(self, *lines, now=T0):
        script = os.path.join(self.data, "play.drive")
        with open(script, "w") as fh:
            fh.write("\n".join(lines) + "\n")
        game = run("--drive", script, "--data-dir", self.data, "--now", str(now), "--ads", "off")
        self.assertEqual(game.returncode, 0, game.stdout + game.stderr)
        return game

    def reminder(self):
        path = os.path.join(self.data, "reminder.json")
        return json.load(open(path)) if os.path.exists(path) else None

    def manager_calls(self):
        return [(str(c[1]), [str(a) if not isinstance(a, dbus.Array) else [str(x) for x in a]
                             for a in c[2]]) for c in self.units.GetCalls()]

    def notified(self):
        return [c for c in self.notes.GetCalls() if c[1] == "Notify"]

    def test_switched_off_no_reminder_is_kept_or_shown_and_the_timer_goes(self):
        # At its default the switch keeps a reminder, as always.
        self.play("scene MainMenu", "background", "wait 1", "foreground")
        kept = self.reminder()
        self.assertIsNotNone(kept)
        self.assertEqual(self.manager_calls(), [])  # a test run leaves the timer alone

        self.play("scene MainMenu", "click MenuSettingsButton", "frames 5",
                  "click ReminderButton", "frames 5",
                  "expect text ReminderButtonLabel \"Daily reminder: off\"", "expect setting DailyReminder 0",
                  "background", "wait 1", "foreground")
        self.assertIsNone(self.reminder())
        calls = self.manager_calls()
        self.assertIn(("StopUnit", [TIMER, "replace"]), calls)
        self.assertIn(("DisableUnitFiles", [[TIMER], "0"]), calls)
        self.assertNotIn("EnableUnitFiles", [c[0] for c in calls])

        # A reminder file left from before shows nothing while reminders are off.
        with open(os.path.join(self.data, "reminder.json"), "w") as fh:
            json.dump(kept, fh)
        shown = run("--deliver-reminders", "--data-dir", self.data, "--now",
                    str(kept["fireTime"] + 5))
        self.assertEqual(shown.returncode, 0, shown.stderr)
        self.assertEqual(self.notified(), [])

        self.units.ClearCalls()
        self.play("scene MainMenu", "click MenuSettingsButton", "frames 5",
                  "click ReminderButton", "frames 5",
                  "expect text ReminderButtonLabel \"Daily reminder: on\"", "expect setting DailyReminder 1")
        calls = [c[0] for c in self.manager_calls()]
        self.assertEqual(calls[0], "EnableUnitFiles")
        self.assertIn("StartUnit", calls)
        self.assertEqual(self.manager_calls()[0][1][0], [TIMER])

    def test_the_notification_names_the_game_and_a_click_opens_it(self):
        self.play("scene MainMenu", "background", "wait 1", "foreground")
        due = self.reminder()["fireTime"] + 5
        # The opened game has no display here: it says so and ends, which is enough.
        env = {k: v for k, v in os.environ.items() if k not in ("DISPLAY", "WAYLAND_DISPLAY")}
        log = os.path.join(self.data, "deliver.log")
        deliver = subprocess.Popen([SURGERY, "--deliver-reminders", "--data-dir", self.data,
                                    "--now", str(due), "--log", log], env=env,
                                   stdout=subprocess.PIPE, stderr=subprocess.PIPE, text=True)
        for _ in range(200):
            if self.notified():
                break
            time.sleep(0.05)
        notify = self.notified()
        self.assertEqual(len(notify), 1)
        args = notify[0][2]
        actions, hints = [str(a) for a in args[5]], args[6]
        self.assertEqual(str(hints["desktop-entry"]), APP_ID)
        self.assertTrue(str(hints["category"]).startswith("x-"), hints["category"])
        self.assertEqual(actions[0], "default")
        # It waits for the click ...
        time.sleep(0.5)
        self.assertIsNone(deliver.poll())
        self.notes.EmitSignal("org.freedesktop.Notifications", "ActionInvoked", "us",
                              [dbus.UInt32(1), "default"])
        out, err = deliver.communicate(timeout=20)
        self.assertEqual(deliver.returncode, 0, err)
        self.assertIn("reminder clicked: opening the game", open(log).read())

    def test_a_reminder_the_game_writes_while_one_is_shown_is_kept(self):
        self.play("scene MainMenu", "background", "wait 1", "foreground")
        shown = self.reminder()
        deliver = subprocess.Popen([SURGERY, "--deliver-reminders", "--data-dir", self.data,
                                    "--now", str(shown["fireTime"] + 5)],
                                   stdout=subprocess.PIPE, stderr=subprocess.PIPE, text=True)
        for _ in range(200):
            if self.notified():
                break
            time.sleep(0.05)
        self.assertEqual(len(self.notified()), 1)
        # While the delivery waits for a click, the game goes to the background a day later
        # and schedules a newer reminder.
        self.play("scene MainMenu", "background", "wait 1", "foreground", now=T0 + 3 * DAY)
        newer = self.reminder()
        self.assertNotEqual(newer["fireTime"], shown["fireTime"])
        self.notes.EmitSignal("org.freedesktop.Notifications", "NotificationClosed", "uu",
                              [dbus.UInt32(1), dbus.UInt32(2)])
        out, err = deliver.communicate(timeout=90)
        self.assertEqual(deliver.returncode, 0, err)
        self.assertIn("the game changed the reminder meanwhile; kept", err)
        self.assertEqual(self.reminder(), newer)

    def test_forget_erases_the_analytics_store_and_the_reminder(self):
        self.play("scene MainMenu", "background", "wait 1", "foreground")
        store = os.path.join(self.data, "analytics.jsonl")
        self.assertGreater(os.path.getsize(store), 0)
        with open(store + ".1", "w") as fh:
            fh.write('{"event":"old"}\n')
        forget = run("--forget", "--data-dir", self.data)
        self.assertEqual(forget.returncode, 0, forget.stderr)
        # The lock file games share stays (removing it would let two games lock two files);
        # it holds nothing.
        left = [f for f in os.listdir(self.data)
                if f.startswith("analytics") and not f.endswith(".lock")]
        self.assertEqual(left, [])
        self.assertIsNone(self.reminder())


    @unittest.skipUnless(os.environ.get("SURGERY_TEST_WINDOW"), "run under with-display only")
    def test_the_first_launch_in_the_window_enables_the_timer_once(self):
        def launch():
            game = subprocess.Popen([SURGERY, "--data-dir", self.data, "--ads", "off",
                                     "--raster-cache", "off"],
                                    stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
            # The splash and the menu's first seconds: time enough for the launch's calls.
            time.sleep(4)
            game.terminate()
            game.wait(timeout=30)

        launch()
        calls = [c[0] for c in self.manager_calls()]
        self.assertEqual(calls.count("EnableUnitFiles"), 1, calls)
        self.assertIn("StartUnit", calls)
        settings = json.load(open(os.path.join(self.data, "settings.json")))
        self.assertEqual(settings.get("ReminderTimerEnabled"), 1, settings)
        self.units.ClearCalls()
        launch()
        self.assertEqual(self.manager_calls(), [])


if __name__ == "__main__":
    unittest.main(argv=sys.argv[:1] + sys.argv[3:], verbosity=2)
