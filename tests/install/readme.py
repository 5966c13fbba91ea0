#!/usr/bin/env python3
"""The README's commands, run as a newcomer runs them: every code block of README.md is taken from
the file and either run, in README order, in a fresh copy of the tree, or named below with the
reason it is not (a window, a server, this suite itself, hour-long runs). A block that is neither,
or a reason that names no block any more, fails the test, so the README cannot drift from the tree.
Every block is run twice in a row, as a newcomer repeats a command (the second build is quick).
After the runs the copy holds nothing new outside its build folders.

Also: every file of the tree that starts with "#!" is executable, as the README runs them.

Usage: readme.py SOURCE_DIR BUILD_DIR   (BUILD_DIR: a built tree, the Java host's library for
scripts/java-host, so that it is not built again)
"""
import os
import re
import subprocess
import sys
import tempfile

# What a block that is not run is, by a pattern the whole block matches, and why it is not run.
NOT_RUN = [
    (r"scripts/play", "opens the game in a window"),
    (r"scripts/test", "the whole suite, of which this test is a part"),
    (r"scripts/web", "serves the site until interrupted"),
    (r"scripts/java-host \[options\]", "a synopsis"),
    (r"hosts/ .*", "the layout of the tree, not a command"),
    (r"scripts/monkey .*", "random play for minutes, and an hour on the sanitizer build"),
    (r"FUZZ_JOBS=.*", "fuzzing for an hour per target"),
    (r"TIDYHOUSE_KILLS=200 \S+", "200 kills per test, minutes of killing"),
]
# A command that opens the game's window runs on SDL's dummy video driver until it is told to stop;
# it must still be running then and stop as a closed window does (status 128 + SIGTERM).
WINDOW = re.compile(r"^(build[\w-]*/tidyhouse)$")
WINDOW_SECONDS = 5


def blocks(readme):
    """The code blocks of a Markdown file: lines indented by four spaces after a blank line, or
    fenced with ```. Gives (line number, lines) for each."""
    found, lines, i = [], readme.splitlines(), 0
    while i < len(lines):
        if lines[i].startswith("```"):
            j = i + 1
            while j < len(lines) and not lines[j].startswith("```"):
                j += 1
            found.append((i + 2, lines[i + 1:j]))
            i = j + 1
        elif lines[i].startswith("    ") and i > 0 and not lines[i - 1].strip():
            j = i
            while j < len(lines) and lines[j].startswith("    "):
                j += 1
            found.append((i + 1, [l[4:] for l in lines[i:j]]))
            i = j
        else:
            i += 1
    return found


def run_block(body, copy, env, failures, where):
    """Runs a block's lines as one bash script with -e; a window command is run on its own."""
    script = []
    for line in body:
        m = WINDOW.match(line.strip())
        if m:
            script.append(f'(status=0; timeout --preserve-status -s TERM {WINDOW_SECONDS} {m.group(1)} || status=$?; '
                          f'[ "$status" = 143 ] || {{ echo "{m.group(1)} ended with status $status" >&2; exit 1; }})')
        else:
            script.append(line)
    p = subprocess.run(["bash", "-euo", "pipefail", "-c", "\n".join(script)], cwd=copy, env=env,
                       capture_output=True, text=True)
    if p.returncode != 0:
        failures.append(f"{where}: status {p.returncode}\n  " + "\n  ".join((p.stdout + p.stderr).strip().splitlines()[-8:]))


def main():
    src, build = (os.path.abspath(a) for a in sys.argv[1:3])
    failures = []

    # The tree's files as a fresh clone has them: git's list and modes, or without git every file
    # outside the build folders as it is.
    modes = {}
    git = subprocess.run(["git", "-C", src, "ls-files", "-s", "-z"], capture_output=True, text=True)
    if git.returncode == 0:
        for row in filter(None, git.stdout.split("\0")):
            meta, path = row.split("\t", 1)
            modes[path] = meta.split()[0] == "100755"
        untracked = subprocess.run(["git", "-C", src, "ls-files", "-z", "-o", "--exclude-standard"],
                                   capture_output=True, text=True, check=True).stdout
        for path in filter(None, untracked.split("\0")):
            modes[path] = os.access(os.path.join(src, path), os.X_OK)
    else:
        for top, dirs, names in os.walk(src):
            if top == src:
                dirs[:] = [d for d in dirs if not d.startswith("build") and d != ".git"]
            for name in names:
                full = os.path.join(top, name)
                modes[os.path.relpath(full, src)] = os.access(full, os.X_OK)
    for path, executable in sorted(modes.items()):
        full = os.path.join(src, path)
        if not executable and os.path.isfile(full) and not os.path.islink(full):
            with open(full, "rb") as f:
                if f.read(2) == b"#!":
                    failures.append(f"{path} starts with #! but is not executable (chmod +x, git update-index --chmod=+x)")

    with open(os.path.join(src, "README.md"), encoding="utf-8") as f:
        found = blocks(f.read())
    used = set()
    to_run = []
    for line_no, body in found:
        text = "\n".join(body).strip()
        first = text.splitlines()[0] if text else ""
        reasons = [(i, r) for i, (pat, r) in enumerate(NOT_RUN) if re.fullmatch(pat, text, re.S)]
        if len(reasons) > 1:
            failures.append(f"README.md:{line_no}: more than one reason matches '{first}'")
        elif reasons:
            used.add(reasons[0][0])
        else:
            to_run.append((line_no, body))
    for i, (pat, reason) in enumerate(NOT_RUN):
        if i not in used:
            failures.append(f"no block of README.md is '{pat}' any more ({reason}): remove it from this test")

    # A block's own build folder is none of the scripts': the same folder configured with another
    # generator or other options would break the script, or the block, whichever came second.
    scripts_folders = set()
    for name in sorted(os.listdir(os.path.join(src, "scripts"))):
        with open(os.path.join(src, "scripts", name), encoding="utf-8", errors="replace") as f:
            for a, b in re.findall(r"(?:\bbuild=|-B\s+)(build(?:-[a-z]+)?)\b|(?<![\w-])(build(?:-[a-z]+)?)/", f.read()):
                scripts_folders.add(a or b)
    for line_no, body in to_run:
        for folder in re.findall(r"-B\s+(\S+)", "\n".join(body)):
            if folder.rstrip("/") in scripts_folders:
                failures.append(f"README.md:{line_no}: configures {folder}, which a script of scripts/ also uses")

    with tempfile.TemporaryDirectory() as tmp:
        copy = os.path.join(tmp, "tidyhouse")
        os.mkdir(copy)
        files = "".join(path + "\0" for path in modes if os.path.lexists(os.path.join(src, path))).encode()
        tar = subprocess.Popen(["tar", "-C", src, "--null", "-T", "-", "-cf", "-"], stdin=subprocess.PIPE,
                               stdout=subprocess.PIPE)
        unpack = subprocess.Popen(["tar", "-C", copy, "-xf", "-"], stdin=tar.stdout)
        tar.stdout.close()
        tar.communicate(files)
        unpack.wait()
        before = set(os.listdir(copy))
        env = dict(os.environ, HOME=tmp, TMPDIR=tmp, XDG_DATA_HOME=os.path.join(tmp, "data"), TIDYHOUSE_BUILD=build,
                   SDL_VIDEODRIVER="dummy", SDL_AUDIODRIVER="dummy",
                   CMAKE_BUILD_PARALLEL_LEVEL=os.environ.get("CMAKE_BUILD_PARALLEL_LEVEL", "4"))
        for line_no, body in to_run:
            for n in (1, 2):
                run_block(body, copy, env, failures, f"README.md:{line_no} (run {n})")
        left = sorted(name for name in set(os.listdir(copy)) - before if not name.startswith("build"))
        if left:
            failures.append(f"the README's commands left {', '.join(left)} in the tree")
        if not to_run:
            failures.append("no block of README.md was run")

    for f in failures:
        print("FAIL:", f, file=sys.stderr)
    if failures:
        sys.exit(1)
    print(f"ok: {len(to_run)} blocks run, {len(found) - len(to_run)} named with a reason")


if __name__ == "__main__":
    main()
