"""The web build's page in headless Chromium, for the tests beside this file and scripts/bench.

A Site serves a built site folder (build/web/site) on 127.0.0.1 (a secure context: the service
worker and installing work there) and can be stopped and started again on the same port. A Page
is one Chromium with a fresh profile, driven by Debian's chromedriver through Selenium, with the
viewport of a phone held upright. Chromium is found on PATH (XE_CHROMIUM names another).
"""
import os
import shutil
import struct
import sys
import tempfile
import threading
import time
import zlib

from selenium import webdriver
from selenium.webdriver.chrome.service import Service

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', '..', 'web'))
import serve  # noqa: E402  (the page's own server: web/serve.py)

CHROMEDRIVER = '/usr/bin/chromedriver'  # Selenium's own lookup would try to download one
PORTRAIT = (540, 960)


def chromium_binary():
    name = os.environ.get('XE_CHROMIUM')
    found = shutil.which(name) if name else (shutil.which('chromium') or shutil.which('chromium-browser'))
    if not found:
        raise RuntimeError('no Chromium on PATH (install Debian\'s chromium, or set XE_CHROMIUM)')
    return found


class Site:
    """The site folder served over HTTP on 127.0.0.1; stop() and start() keep the address."""

    def __init__(self, folder):
        self.folder = os.path.abspath(folder)
        if not os.path.isfile(os.path.join(self.folder, 'index.html')):
            raise RuntimeError(self.folder + ' holds no built site (scripts/web-build makes one)')
        self.port = 0
        self._server = None
        self.start()

    @property
    def url(self):
        return 'http://127.0.0.1:%d/' % self.port

    def start(self):
        self._server = serve.make_server(self.folder, '127.0.0.1', self.port)
        self.port = self._server.server_address[1]
        threading.Thread(target=self._server.serve_forever, daemon=True).start()

    def stop(self):
        if self._server:
            self._server.shutdown()
            self._server.server_close()
            self._server = None

    def __enter__(self):
        return self

    def __exit__(self, *exc):
        self.stop()


class Page:
    """One headless Chromium on a fresh profile, its viewport a phone's held upright (`scale`
    device pixels to a CSS pixel)."""

    def __init__(self, touch=False, size=PORTRAIT, block_storage=False, scale=1):
        self.profile = tempfile.mkdtemp(prefix='xe-chromium-')
        options = webdriver.ChromeOptions()
        options.binary_location = chromium_binary()
        flags = ['--headless=new', '--enable-unsafe-swiftshader', '--use-angle=swiftshader',
                 '--disable-background-networking', '--disable-component-update', '--disable-sync',
                 '--no-first-run', '--disable-quic', '--user-data-dir=' + self.profile,
                 '--window-size=%d,%d' % size]
        if hasattr(os, 'geteuid') and os.geteuid() == 0:
            flags.append('--no-sandbox')  # Chromium refuses to start as root without it
        for f in flags:
            options.add_argument(f)
        options.set_capability('goog:loggingPrefs', {'browser': 'ALL'})
        if block_storage:
            # A browser set to keep no site data: IndexedDB refuses the page.
            options.add_experimental_option('prefs', {'profile.default_content_setting_values.cookies': 2})
        self.driver = webdriver.Chrome(service=Service(CHROMEDRIVER), options=options)
        self.console = []
        self.cdp('Emulation.setDeviceMetricsOverride',
                 {'width': size[0], 'height': size[1], 'deviceScaleFactor': scale, 'mobile': touch})
        if touch:
            self.cdp('Emulation.setTouchEmulationEnabled', {'enabled': True, 'maxTouchPoints': 1})

    def cdp(self, command, params=None):
        return self.driver.execute_cdp_cmd(command, params or {})

    def js(self, script, *args):
        return self.driver.execute_script(script, *args)

    def open(self, url):
        self.driver.get(url)

    def wait(self, what, condition, timeout):
        """Polls `condition` (JavaScript returning a value) until it is truthy; fails after
        `timeout` seconds of wall time, naming `what` and the page's state."""
        end = time.monotonic() + timeout
        while True:
            value = self.js('return (' + condition + ');')
            if value:
                return value
            stopped = self.js('return window.xe ? xe.stopped : null;')
            if stopped:
                raise AssertionError('the game stopped while waiting for %s: %s' % (what, stopped))
            if time.monotonic() > end:
                raise AssertionError('timed out after %g s waiting for %s' % (timeout, what))
            time.sleep(0.1)

    def wait_first_frame(self, timeout=30):
        return self.wait('the first frame', 'window.xe && xe.firstFrameMs', timeout)

    def run_script(self, text, timeout, relaunch=True):
        """Hands a driver script to the game and waits for its end: (exit code, printed lines)."""
        self.js('window.__xeRun = null; xe.runScript(arguments[0], {relaunch: arguments[1]})'
                '.then(function (r) { window.__xeRun = r; }, function (e) { window.__xeRun = {error: String(e)}; });',
                text, relaunch)
        result = self.wait('the script to end', 'window.__xeRun', timeout)
        if 'error' in result:
            raise AssertionError('the page refused the script: ' + result['error'])
        return result['code'], result['output']

    def wait_flushed(self, after, timeout=20):
        """Waits until more than `after` flushes have finished and none is running or asked for."""
        return self.wait('the storage flush', '!xe.storage.busy && !xe.storage.again && xe.storage.flushed > %d'
                         % after, timeout)

    def touch(self, x, y):
        """A real touch (press and release) at CSS pixel (x, y) of the viewport."""
        point = [{'x': x, 'y': y, 'id': 1}]
        self.cdp('Input.dispatchTouchEvent', {'type': 'touchStart', 'touchPoints': point})
        self.cdp('Input.dispatchTouchEvent', {'type': 'touchEnd', 'touchPoints': []})

    def screen_to_css(self, x, y):
        """A point in the game's screen pixels (the canvas's) as CSS pixels of the viewport."""
        return self.js('var c = document.getElementById("canvas"), r = c.getBoundingClientRect();'
                       'return [r.left + arguments[0] * r.width / c.width, r.top + arguments[1] * r.height / c.height];',
                       x, y)

    def screenshot(self):
        return Png(self.driver.get_screenshot_as_png())

    def take_console(self):
        """The console lines since the last call: [(level, message)]."""
        lines = [(e['level'], e['message']) for e in self.driver.get_log('browser')]
        self.console.extend(lines)
        return lines

    def forget_console(self):
        """Drops the console lines so far from what errors() reports."""
        self.take_console()
        self.console = []

    def errors(self):
        """Every console error so far: uncaught exceptions, failed loads, console.error."""
        self.take_console()
        return [m for level, m in self.console if level == 'SEVERE']

    def close(self):
        try:
            self.driver.quit()
        finally:
            # Chromium's last processes may still write into the profile for a moment after the
            # driver has quit: remove it until it stays gone (a few seconds at most).
            end = time.monotonic() + 10
            while os.path.exists(self.profile) and time.monotonic() < end:
                shutil.rmtree(self.profile, ignore_errors=True)
                if os.path.exists(self.profile):
                    time.sleep(0.1)

    def __enter__(self):
        return self

    def __exit__(self, *exc):
        self.close()


class Png:
    """A decoded 8-bit RGB or RGBA PNG (Chromium's screenshots), pixels as (r, g, b)."""

    def __init__(self, data):
        if data[:8] != b'\x89PNG\r\n\x1a\n':
            raise ValueError('not a PNG')
        pos, idat = 8, b''
        while pos < len(data):
            length, kind = struct.unpack('>I4s', data[pos:pos + 8])
            body = data[pos + 8:pos + 8 + length]
            if kind == b'IHDR':
                self.width, self.height, depth, color, _, _, interlace = struct.unpack('>IIBBBBB', body)
                if depth != 8 or color not in (2, 6) or interlace:
                    raise ValueError('unsupported PNG (depth %d, colour type %d)' % (depth, color))
                self.channels = 3 if color == 2 else 4
            elif kind == b'IDAT':
                idat += body
            pos += 12 + length
        raw = zlib.decompress(idat)
        stride = self.width * self.channels
        rows, prev = [], bytearray(stride)
        for y in range(self.height):
            start = y * (stride + 1)
            kind, line = raw[start], bytearray(raw[start + 1:start + 1 + stride])
            c = self.channels
            for i in range(stride):
                a = line[i - c] if i >= c else 0
                b = prev[i]
                d = prev[i - c] if i >= c else 0
                if kind == 1:
                    line[i] = (line[i] + a) & 255
                elif kind == 2:
                    line[i] = (line[i] + b) & 255
                elif kind == 3:
                    line[i] = (line[i] + ((a + b) >> 1)) & 255
                elif kind == 4:
                    p = a + b - d
                    pa, pb, pc = abs(p - a), abs(p - b), abs(p - d)
                    line[i] = (line[i] + (a if pa <= pb and pa <= pc else b if pb <= pc else d)) & 255
            rows.append(bytes(line))
            prev = line
        self.rows = rows

    def pixel(self, x, y):
        i = x * self.channels
        row = self.rows[y]
        return row[i], row[i + 1], row[i + 2]

    def colours(self, step=4):
        """How many different colours a grid of every `step`-th pixel holds."""
        return len({self.pixel(x, y) for y in range(0, self.height, step) for x in range(0, self.width, step)})
