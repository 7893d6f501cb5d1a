# SPDX-License-Identifier: MIT
"""Reads the web page as a screen reader on Linux reads it: through AT-SPI,
the accessibility interface that Orca uses, from a browser on a display of
Xvfb's, with its accessibility on. What it must find there: one table of
the 256 codes under 4 column headers, the decimal code in each row's first
cell, and the character in its last, named in words where it is no letter
or digit (Unicode's name); the cells of the rows that ASCII_CHART_READ_ROWS
gives, one a line, their text between |s, holding that text, as the reader
reads it, not only as their names; a box of its own for each row, each
under the one before, so that a reader's browse mode reads one row a line
(but that of the code that ASCII_CHART_TARGET_CODE names, 65, whose
address, #65, the page is opened at, and which is then moved to its line of
the chart); the reader's caret, which the browser moves to what the address
names, on that row; and no text of the chart that the page draws, its lines
or its headings, which would be read aloud as a line of rules and digits.

    python3 check-reader.py ENGINE PAGE SCRATCH

ENGINE is chromium (run with --force-renderer-accessibility) or firefox
(firefox-esr), each with GNOME_ACCESSIBILITY=1, the ones that CHROMIUM and
FIREFOX name, else on PATH. It must run in a session bus of its own
(check-download runs it under dbus-run-session), on which the accessibility
bus starts. Everything that the browser writes goes in SCRATCH, an empty
directory that the caller removes (check-download makes it), as a check
stuck in a call to the tree cannot be made to clean up; what the browser
says goes to standard error. ASCII_CHART_CHECK_TIME_LIMIT bounds the whole
check. Exits 0 when the reader finds the page as it must, 1 saying what is
wrong. It ends the browser and Xvfb as it ends; what it started that
outlives it, the PID namespace that the check runs in ends
(tests/in-pid-namespace).
"""
import os
import shutil
import signal
import subprocess
import sys
import time
import unicodedata
import urllib.request

import pyatspi
from gi.repository import GLib

HEADERS = 4
CODES = 256


def out_of_time(_signum, _frame):
    raise TimeoutError(f"took more than {os.environ['ASCII_CHART_CHECK_TIME_LIMIT']} s")


def drawn(code):
    """The character that a code's line shows, as code page 437 shows it:
    for a control code, the one 32 places higher; for 127, the house."""
    return '\u2302' if code == 127 else bytes([code + 32 if code < 32 else code]).decode('cp437')


def text_of(accessible):
    try:
        text = accessible.queryText()
    except NotImplementedError:
        return ''
    return text.getText(0, -1)


def within(accessible, role, skip=None):
    """Every accessible of the role under accessible, but under skip."""
    found = []
    for child in accessible:
        if child is None or child == skip:
            continue
        if child.getRole() == role:
            found.append(child)
        else:
            found += within(child, role, skip)
    return found


def texts(accessible, skip):
    """The names and texts of everything under accessible, but under skip."""
    found = []
    for child in accessible:
        if child is None or child == skip:
            continue
        found += [child.name, text_of(child)] + texts(child, skip)
    return found


def loaded_document(start_browser, deadline):
    """Starts the browser and gives the page's document, once the browser says
    that it is loaded (document:load-complete), and what it has moved the
    reader's caret into (object:text-caret-moved) by then, or after, by the
    deadline."""
    documents, carets = [], []

    def seen(event):
        if event.type == 'document:load-complete' and event.source.name.startswith('ascii-chart '):
            documents.append(event.source)
        elif event.type.startswith('object:text-caret-moved'):
            carets.append(event.source)
        if documents and carets:
            pyatspi.Registry.stop()
    pyatspi.Registry.registerEventListener(seen, 'document:load-complete', 'object:text-caret-moved')
    GLib.timeout_add(max(0, int((deadline - time.monotonic()) * 1000)), pyatspi.Registry.stop)
    start_browser()
    pyatspi.Registry.start()
    if not documents:
        raise TimeoutError('the browser said of no document of the page that it was loaded')
    return documents[0], carets[-1] if carets else None


def judge(document, caret, read_rows, target_code):
    """What is wrong with what the reader finds. Firefox lays the page out
    after it says it is loaded, and gives a row no box (-1s) until then: a
    page read wrong is read again, for up to 10 s."""
    deadline = time.monotonic() + 10
    while True:
        try:
            wrong = judged(document, caret, read_rows, target_code)
        except GLib.Error as error:
            wrong = [f'the tree changed as it was read: {error}']
        if not wrong or time.monotonic() > deadline:
            return wrong
        time.sleep(0.5)


def judged(document, caret, read_rows, target_code):
    wrong = []
    tables = within(document, pyatspi.ROLE_TABLE)
    if len(tables) != 1:
        return [f'the reader finds {len(tables)} tables, not one']
    table = tables[0].queryTable()
    headers = [table.getColumnHeader(column) for column in range(table.nColumns)]
    if table.nColumns != HEADERS or table.nRows != CODES + 1 or not all(headers):
        wrong.append(f'the table has {table.nRows} rows and {table.nColumns} columns, '
                     f'{sum(map(bool, headers))} with a header, not a header row and {CODES} codes '
                     f'under {HEADERS} headers')
        return wrong
    cell = lambda row, column: text_of(table.getAccessibleAt(row, column))
    misread = [code for code in range(CODES) if cell(code + 1, 0) != str(code)]
    if misread:
        wrong.append(f'{len(misread)} rows do not begin with their code, the first code {misread[0]}, '
                     f'read as {cell(misread[0] + 1, 0)!r}')
    # Each character that is no letter or digit named in words, as Unicode
    # names it: a screen reader may say nothing of a symbol or a rule.
    unnamed = [code for code in range(CODES) if not drawn(code).isalnum() and
               unicodedata.name(drawn(code)).lower() not in cell(code + 1, HEADERS - 1)]
    if unnamed:
        wrong.append(f'{len(unnamed)} rows do not name their character in words, the first code {unnamed[0]}, '
                     f'read as {cell(unnamed[0] + 1, HEADERS - 1)!r}')
    for wanted in read_rows:
        code = int(wanted[0])
        cells = [table.getAccessibleAt(code + 1, column) for column in range(HEADERS)]
        read = [text_of(cell) for cell in cells]
        if read != wanted:
            wrong.append(f"code {code}'s cells hold {read} (named {[cell.name for cell in cells]}), "
                         f'not {wanted}')
    # The address's row, which the caret is in, or in one of its cells.
    target = table.getAccessibleAt(target_code + 1, 0).parent
    if caret is None or target not in (caret, caret.parent):
        where = 'nothing' if caret is None else f'{caret.getRoleName()} {caret.name!r} {text_of(caret)[:40]!r}'
        wrong.append(f"the page's address, #{target_code}, brings the reader's caret to {where}, "
                     f'not to the row of code {target_code}')
    # Each row's box, (x, y, width, height), none -1s, but the target's.
    boxes = [(row, tuple(table.getAccessibleAt(row, 0).parent.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)))
             for row in range(table.nRows) if row != target_code + 1]
    lines = [(row, box, before) for (_, before), (row, box) in zip(boxes, boxes[1:])
             if min(box[2:] + before[2:]) <= 0 or box[1] < before[1] + before[3] - 1]
    if lines:
        row, box, before = lines[0]
        wrong.append(f'{len(lines)} rows have no box of their own under the row before: row {row} is at '
                     f'{box}, the row before at {before}')
    chart = [text for text in texts(document, tables[0]) if '\u2551' in text or '\u2502' in text or 'Chr Dec' in text]
    if chart:
        wrong.append(f'the chart is in the tree, read as {chart[0]!r}')
    return wrong


def browser_command(engine, url, profile):
    if engine == 'chromium':
        command = [os.environ.get('CHROMIUM') or shutil.which('chromium') or 'chromium',
                   '--force-renderer-accessibility', f'--user-data-dir={profile}', '--no-first-run',
                   '--disable-gpu', '--disable-quic', '--disable-background-networking',
                   '--disable-component-update', '--disable-sync', '--window-size=1280,900']
        # Chromium does not start sandboxed as root, which CI runs as.
        if os.getuid() == 0:
            command.append('--no-sandbox')
        return command + [url]
    # No first run's pages, no connection of Firefox's own.
    with open(os.path.join(profile, 'user.js'), 'w', encoding='utf-8') as prefs:
        for pref, value in [('browser.aboutwelcome.enabled', 'false'),
                            ('browser.startup.homepage_override.mstone', '"ignore"'),
                            ('datareporting.policy.dataSubmissionEnabled', 'false'),
                            ('toolkit.telemetry.reportingpolicy.firstRun', 'false'),
                            ('browser.shell.checkDefaultBrowser', 'false'),
                            ('app.normandy.enabled', 'false'),
                            ('network.captive-portal-service.enabled', 'false')]:
            prefs.write(f'user_pref("{pref}", {value});\n')
    return [os.environ.get('FIREFOX') or shutil.which('firefox-esr') or 'firefox-esr',
            '--no-remote', '--profile', profile, '--window-size', '1280,900', url]


def main():
    engine, page, scratch = (sys.argv[1:] + [None] * 3)[:3]
    seconds = int(os.environ.get('ASCII_CHART_CHECK_TIME_LIMIT') or 0)
    read_rows = [row.split('|') for row in os.environ.get('ASCII_CHART_READ_ROWS', '').split('\n') if row]
    target = os.environ.get('ASCII_CHART_TARGET_CODE', '')
    if engine not in ('chromium', 'firefox') or not scratch or not seconds or not read_rows or not target.isdigit():
        print('usage: ASCII_CHART_CHECK_TIME_LIMIT=SECONDS ASCII_CHART_READ_ROWS=ROWS ASCII_CHART_TARGET_CODE=CODE '
              'python3 check-reader.py chromium|firefox PAGE SCRATCH', file=sys.stderr)
        return 2
    deadline = time.monotonic() + seconds
    children = []
    signal.signal(signal.SIGALRM, out_of_time)
    signal.alarm(seconds)
    try:
        # GTK's switch for accessibility, which both engines heed.
        environment = dict(os.environ, GNOME_ACCESSIBILITY='1', HOME=scratch, TMPDIR=scratch,
                           XDG_CACHE_HOME=f'{scratch}/cache', XDG_CONFIG_HOME=f'{scratch}/config',
                           XDG_DATA_HOME=f'{scratch}/data')
        # Xvfb writes its display's number on the descriptor -displayfd
        # names once it takes clients.
        read_end, write_end = os.pipe()
        xvfb = subprocess.Popen(['Xvfb', '-displayfd', str(write_end), '-nolisten', 'tcp', '-screen', '0',
                                 '1280x1024x24'], pass_fds=[write_end], env=environment,
                                stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        children.append(xvfb)
        os.close(write_end)
        with os.fdopen(read_end) as display:
            environment['DISPLAY'] = f':{display.readline().strip()}'
        # The accessibility bus runs before the browser starts, which looks
        # for it once, as it starts.
        pyatspi.Registry.getDesktop(0)
        profile = os.path.join(scratch, 'profile')
        os.mkdir(profile)
        address = f'file://{urllib.request.pathname2url(os.path.abspath(page))}#{target}'
        command = browser_command(engine, address, profile)
        def start_browser():
            children.append(subprocess.Popen(command, env=environment, stdout=sys.stderr))
        wrong = judge(*loaded_document(start_browser, deadline), read_rows, int(target))
    except TimeoutError as error:
        wrong = [f'{error}']
    finally:
        signal.alarm(0)
        # Xvfb is ended by TERM, on which it removes its socket in
        # /tmp/.X11-unix, which KILL would leave there.
        for child in reversed(children):
            if child is xvfb:
                child.terminate()
            else:
                child.kill()
            child.wait()
    for failure in wrong:
        print(f'check-reader: {engine}: {failure}')
    return 1 if wrong else 0


if __name__ == '__main__':
    sys.exit(main())
