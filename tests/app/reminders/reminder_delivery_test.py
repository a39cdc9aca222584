#!/usr/bin/python3
"""The daily reminder shown through a real notification daemon on a private session bus.

Runs `surgery` as the player and the hourly timer would: a game run that goes to the background
schedules the reminder, then `--deliver-reminders` runs at moments this test chooses (--now).
The daemon is python3-dbusmock's notification-daemon template; every Notify call it gets is
read back with its exact arguments.

    reminder_delivery_test.py SURGERY_EXE WORK_DIR
"""
import json
import os
import resource
import signal
import shutil
import subprocess
import sys
import unittest

import dbus
import dbusmock

SURGERY = sys.argv[1]
WORK = sys.argv[2]
T0 = 1766000000  # the game's run, seconds since 1970
DAY = 86400

PAIRS = [
    ("Hurry Up Surgeon! \U0001F637", "You have appointments!\U0001F915\U0001F3E5"),
    ("Another Surgery Case! \U0001F915\U0001F469",
     "Doctor! Your Patient Need Help for Fixing Skin Burns!\U0001F915"),
    ("Cosmetic Surgery Appointment! \U0001F637\U0001F469",
     "Perform Botox Surgery on your new patient! \U0001F637\U0001F469"),
]


def run(*args, env=None, preexec_fn=None):
    return subprocess.run([SURGERY, *args], capture_output=True, text=True, env=env, timeout=60,
                          preexec_fn=preexec_fn)


def small_files():
    # A disk that takes no more than 100 bytes a file: the reminder's rewrite fails (EFBIG).
    signal.signal(signal.SIGXFSZ, signal.SIG_IGN)
    resource.setrlimit(resource.RLIMIT_FSIZE, (100, 100))


class ReminderDelivery(dbusmock.DBusTestCase):
    @classmethod
    def setUpClass(cls):
        cls.start_session_bus()
        cls.bus = cls.get_dbus(system_bus=False)

    def setUp(self):
        self.daemon, self.obj = self.spawn_server_template("notification_daemon", {}, stdout=subprocess.DEVNULL)
        self.mock = dbus.Interface(self.obj, dbusmock.MOCK_IFACE)
        self.data = os.path.join(WORK, self.id().rsplit(".", 1)[-1])
        shutil.rmtree(self.data, ignore_errors=True)
        os.makedirs(self.data)
        script = os.path.join(self.data, "away.drive")
        with open(script, "w") as fh:
            fh.write("scene GamePlay1\nbackground\nwait 1\nforeground\n")
        game = run("--drive", script, "--data-dir", self.data, "--now", str(T0), "--ads", "off")
        self.assertEqual(game.returncode, 0, game.stderr)
        with open(os.path.join(self.data, "reminder.json")) as fh:
            self.scheduled = json.load(fh)

    def tearDown(self):
        self.daemon.terminate()
        self.daemon.wait()

    def deliver(self, at, env=None, preexec_fn=None):
        return run("--deliver-reminders", "--data-dir", self.data, "--now", str(at), env=env,
                   preexec_fn=preexec_fn)

    def write_reminder(self, **changes):
        with open(os.path.join(self.data, "reminder.json"), "w") as fh:
            json.dump({**self.scheduled, **changes}, fh)

    def shown(self):
        return [(str(c[2][3]), str(c[2][4])) for c in self.mock.GetCalls() if c[1] == "Notify"]

    def test_a_due_reminder_is_shown_once_a_day_with_a_title_and_text_of_one_pair(self):
        # Scheduled a day after the return to the foreground (1 s into the run), not before.
        self.assertGreaterEqual(self.scheduled["fireTime"], T0 + DAY + 1)
        pair = (self.scheduled["title"], self.scheduled["text"])
        self.assertIn(pair, PAIRS)

        early = self.deliver(T0 + DAY - 60)
        self.assertEqual(early.returncode, 0, early.stderr)
        self.assertEqual(self.shown(), [])

        due = self.deliver(self.scheduled["fireTime"] + 5)
        self.assertEqual(due.returncode, 0, due.stderr)
        self.assertEqual(self.shown(), [pair])
        with open(os.path.join(self.data, "reminder.json")) as fh:
            after = json.load(fh)
        self.assertEqual(after["fireTime"], self.scheduled["fireTime"] + DAY)
        self.assertEqual((after["title"], after["text"]), pair)

        # Within the next 24 hours the hourly runs show nothing again.
        for hours in (1, 12, 23):
            again = self.deliver(self.scheduled["fireTime"] + hours * 3600)
            self.assertEqual(again.returncode, 0, again.stderr)
        self.assertEqual(self.shown(), [pair])

        # A day later it comes back, the same pair.
        self.deliver(self.scheduled["fireTime"] + DAY + 5)
        self.assertEqual(self.shown(), [pair, pair])

    def test_without_a_daemon_or_a_bus_one_line_is_logged_and_the_reminder_kept(self):
        self.daemon.terminate()
        self.daemon.wait()
        due = self.scheduled["fireTime"] + 5
        no_daemon = self.deliver(due)
        env = {k: v for k, v in os.environ.items() if k not in ("DBUS_SESSION_BUS_ADDRESS", "DISPLAY")}
        env["DBUS_SESSION_BUS_ADDRESS"] = "unix:path=" + os.path.join(self.data, "no-bus")
        no_bus = self.deliver(due, env=env)
        for result in (no_daemon, no_bus):
            self.assertEqual(result.returncode, 1)
            lines = result.stderr.strip().splitlines()
            self.assertEqual(len(lines), 1, result.stderr)
            self.assertTrue(lines[0].startswith("reminder not shown ("), lines[0])
            self.assertTrue(lines[0].endswith("); kept for the next run"), lines[0])
        with open(os.path.join(self.data, "reminder.json")) as fh:
            self.assertEqual(json.load(fh), self.scheduled)

    def test_the_next_move_of_the_app_takes_a_shown_reminder_down(self):
        self.deliver(self.scheduled["fireTime"] + 5)
        self.assertEqual(len(self.shown()), 1)
        script = os.path.join(self.data, "back.drive")
        with open(script, "w") as fh:
            fh.write("scene GamePlay1\nbackground\n")
        game = run("--drive", script, "--data-dir", self.data, "--now", str(T0 + 2 * DAY), "--ads", "off")
        self.assertEqual(game.returncode, 0, game.stderr)
        closes = [c for c in self.mock.GetCalls() if c[1] == "CloseNotification"]
        self.assertEqual(len(closes), 1)
        with open(os.path.join(self.data, "reminder.json")) as fh:
            self.assertEqual(json.load(fh)["fireTime"], T0 + 2 * DAY + DAY)

    def test_a_reminder_out_of_bounds_is_none_and_delivery_ends_at_once(self):
        due = self.scheduled["fireTime"] + 5
        for changes in ({"repeatSeconds": 2**63 - 1}, {"repeatSeconds": -5},
                        {"fireTime": 9300000000}, {"smallIcon": "../../../tmp/x"},
                        {"largeIcon": "/usr/share/icons/x"}, {"fireTime": "soon"}):
            with self.subTest(changes=changes):
                self.write_reminder(**changes)
                result = self.deliver(due)
                self.assertEqual(result.returncode, 0, result.stderr)
                self.assertIn("is damaged (", result.stderr)
                self.assertIn("taken as none", result.stderr)
        self.assertEqual(self.shown(), [])

    def test_a_machine_off_for_years_finds_the_next_time_in_one_step(self):
        self.write_reminder(repeatSeconds=60)
        now = self.scheduled["fireTime"] + 30 * 365 * DAY + 17
        result = self.deliver(now)
        self.assertEqual(result.returncode, 0, result.stderr)
        with open(os.path.join(self.data, "reminder.json")) as fh:
            after = json.load(fh)
        self.assertGreater(after["fireTime"], now)
        self.assertLessEqual(after["fireTime"], now + 60)
        self.assertEqual((after["fireTime"] - self.scheduled["fireTime"]) % 60, 0)

    def test_a_fifo_as_the_reminder_is_none_and_does_not_block(self):
        path = os.path.join(self.data, "reminder.json")
        os.remove(path)
        os.mkfifo(path)
        result = self.deliver(self.scheduled["fireTime"] + 5)
        self.assertEqual(result.returncode, 0, result.stderr)
        self.assertIn("cannot be read (a FIFO", result.stderr)
        self.assertEqual(self.shown(), [])

    def test_a_next_time_that_cannot_be_saved_keeps_the_file_and_fails(self):
        result = self.deliver(self.scheduled["fireTime"] + 5, preexec_fn=small_files)
        self.assertEqual(result.returncode, 1, result.stderr)
        self.assertIn("its next time was not saved", result.stderr)
        self.assertEqual(len(self.shown()), 1)
        with open(os.path.join(self.data, "reminder.json")) as fh:
            self.assertEqual(json.load(fh), self.scheduled)

    def test_a_time_the_clock_cannot_hold_is_a_usage_error(self):
        for now in ("9300000000", "-9300000000", "99999999999999999999"):
            with self.subTest(now=now):
                result = run("--deliver-reminders", "--data-dir", self.data, "--now", now)
                self.assertEqual(result.returncode, 64, result.stderr)


if __name__ == "__main__":
    unittest.main(argv=sys.argv[:1], verbosity=2)
