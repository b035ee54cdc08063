#!/usr/bin/env python3
"""merolipa-aksara run as a process: files, standard input, line breaks,
invalid UTF-8, missing files, options, --check, and memory that stays bounded
by the longest line however large the file."""
import os
import subprocess
import sys
import tempfile
import unittest

COMMAND = sys.argv.pop(1)

KA, PAMAAEH, PANGHULU = "\u1B8A", "\u1BAA", "\u1BA4"


def run(*args, stdin=b"", env=None):
    return subprocess.run([COMMAND, *args], input=stdin, capture_output=True, timeout=300, env=env)


class Command(unittest.TestCase):
    def setUp(self):
        self.dir = tempfile.TemporaryDirectory()
        self.addCleanup(self.dir.cleanup)

    def file(self, name, data):
        path = os.path.join(self.dir.name, name)
        with open(path, "wb") as f:
            f.write(data)
        return path

    def test_file_and_stdin_convert_alike(self):
        latin = "Sampurasun, wilujeng sumping!\ntanggal 17\n".encode()
        expected = "ᮞᮙ᮪ᮕᮥᮛᮞᮥᮔ᮪, ᮝᮤᮜᮥᮏᮨᮀ ᮞᮥᮙ᮪ᮕᮤᮀ!\nᮒᮀᮌᮜ᮪ |᮱᮷|\n".encode()
        for args, stdin in (([self.file("in.txt", latin)], b""), ([], latin), (["-"], latin)):
            with self.subTest(args=args):
                result = run(*args, stdin=stdin)
                self.assertEqual((result.returncode, result.stdout, result.stderr), (0, expected, b""))

    def test_line_breaks_stay_as_they_came(self):
        latin = b"ka\r\nki\rku\n\r\nno break at the end"
        result = run(stdin=latin)
        self.assertEqual(result.returncode, 0)
        self.assertEqual(result.stdout.count(b"\r\n"), 2)
        self.assertEqual(result.stdout.decode().replace("\r\n", "|").replace("\r", "<").replace("\n", ">").count("<"), 1)
        back = run("--to-latin", stdin=result.stdout)
        self.assertEqual(back.stdout, latin.lower())

    def test_several_files_in_order_with_the_reading(self):
        a = self.file("a.txt", "ᮊᮤ\n".encode())
        b = self.file("b.txt", "|᮲᮰᮲᮰|\n".encode())
        result = run("--to-latin", a, "-", b, stdin="ᮃᮊ᮪ᮞᮛ\n".encode())
        self.assertEqual(result.stdout, b"ki\naksara\n2020\n")
        self.assertEqual(result.returncode, 0)

    def test_invalid_utf8_names_the_byte_and_writes_only_whole_lines(self):
        bad = self.file("bad.txt", b"ka\nki \xff ku\nko\n")
        good = self.file("good.txt", b"a\n")
        result = run(bad, good)
        self.assertEqual(result.returncode, 1)
        self.assertEqual(result.stdout, "ᮊ\nᮃ\n".encode())
        self.assertEqual(result.stderr.decode(), f"merolipa-aksara: {bad}: invalid UTF-8 at byte 6\n")
        # A sequence cut off by the end of the input, and an encoded surrogate.
        for data, offset in ((b"ka\n\xe1\xae", 3), (b"\xed\xa0\x80\n", 0)):
            with self.subTest(data=data):
                result = run(stdin=data)
                self.assertEqual(result.returncode, 1)
                self.assertIn(f"<stdin>: invalid UTF-8 at byte {offset}".encode(), result.stderr)

    def test_missing_file_is_reported_and_the_rest_converted(self):
        good = self.file("good.txt", b"ka\n")
        missing = os.path.join(self.dir.name, "missing.txt")
        result = run(missing, good)
        self.assertEqual(result.returncode, 1)
        self.assertEqual(result.stdout, "ᮊ\n".encode())
        self.assertEqual(result.stderr.decode(), f"merolipa-aksara: {missing}: No such file or directory\n")
        result = run(self.dir.name)  # a folder cannot be read as a file
        self.assertEqual((result.returncode, result.stdout), (1, b""))
        self.assertIn(b"Is a directory", result.stderr)

    def test_options(self):
        for args in (["--bogus"], ["-x", "file"], ["--check", "--to-latin"]):
            with self.subTest(args=args):
                result = run(*args)
                self.assertEqual((result.returncode, result.stdout), (2, b""))
                self.assertIn(b"Usage: merolipa-aksara", result.stderr)
        version = run("--version")
        self.assertEqual((version.returncode, version.stdout), (0, b"merolipa-aksara 1.0\n"))
        help = run("--help")
        self.assertEqual(help.returncode, 0)
        for word in (b"--to-latin", b"--check", b"Exit status", b"CR LF", b"Examples"):
            self.assertIn(word, help.stdout)
        dash = self.file("-k", b"k\n")
        self.assertEqual(run("--", dash).stdout, (KA + PAMAAEH + "\n").encode())

    def test_check_lists_findings_by_line_and_column(self):
        script = f"{KA}{PANGHULU}\r\n{KA} {PANGHULU}\n😀{PANGHULU}\r{KA}{PAMAAEH}{PANGHULU}\n".encode()
        path = self.file("s.txt", script)
        result = run("--check", path)
        self.assertEqual(result.returncode, 1)
        self.assertEqual(
            result.stdout.decode().splitlines(),
            [f"{path}:2:3: ◌ᮤ PANGHULU has no letter to sit on",
             f"{path}:3:2: ◌ᮤ PANGHULU has no letter to sit on",
             f"{path}:4:3: ◌ᮤ PANGHULU after pamaaeh: a silenced letter takes no other sign"])
        clean = run("--check", stdin=f"{KA}{PANGHULU}\n".encode())
        self.assertEqual((clean.returncode, clean.stdout), (0, b""))

    def test_check_finds_bars_out_of_place(self):
        # What typing inside a number once made, and a pair of bars with nothing between.
        script = "|\u1BB1\u1BB7|\u1BB5|\n|\u1BB2\u1BB0\u1BB1\u1BB1|\u1BB5||\n|| |\u1BB1|\n".encode()
        result = run("--check", stdin=script)
        self.assertEqual(result.returncode, 1)
        self.assertEqual(
            result.stdout.decode().splitlines(),
            ["<stdin>:1:4: a bar inside a number: one number takes one pair of bars, as |᮲᮰᮱᮵| for 2015",
             "<stdin>:2:6: a bar inside a number: one number takes one pair of bars, as |᮲᮰᮱᮵| for 2015",
             "<stdin>:2:9: a bar that opens or closes no number",
             "<stdin>:3:1: bars with no number between them"])

    def test_memory_is_bounded_by_the_longest_line(self):
        # Written a piece at a time: a child's peak counts this process's own
        # memory from before it started the command.
        line = "ngafungsikeun basa sunda dina taun 2026, ".encode() * 3 + b"\n"
        small = self.file("small.txt", line * 100)
        big = os.path.join(self.dir.name, "big.txt")
        piece = line * 8192
        with open(big, "wb") as f:
            while f.tell() < 48 * 1024 * 1024:
                f.write(piece)
        del piece
        env = dict(os.environ)
        # The sanitizers keep freed memory aside; ask them not to.
        env["ASAN_OPTIONS"] = env.get("ASAN_OPTIONS", "") + ":quarantine_size_mb=1"

        def peak_kib(path):
            with open(os.devnull, "wb") as out:
                child = subprocess.Popen([COMMAND, path], stdout=out, env=env)
                _, status, usage = os.wait4(child.pid, 0)
                child.returncode = os.waitstatus_to_exitcode(status)
            self.assertEqual(child.returncode, 0)
            return usage.ru_maxrss

        growth = peak_kib(big) - peak_kib(small)
        self.assertLess(growth, 16 * 1024, "a 48 MiB file must not be held in memory (grew %d KiB)" % growth)


if __name__ == "__main__":
    unittest.main(verbosity=2)
