"""The web build in headless Chromium: what a phone player gets from the page.

Each test serves the built site (XE_WEB_SITE, default build/web/site) on 127.0.0.1 and opens it in
a fresh Chromium profile. Scripts run inside the page through the automation driver, one frame per
browser frame, on the game's fixed step; touches and clicks are real input events sent through
Chromium's DevTools. Every test also checks that the page logged no error.
"""
import os
import time
import unittest

from webpage import Page, Site

HERE = os.path.dirname(os.path.abspath(__file__))
SCENARIOS = os.path.join(HERE, '..', 'scenario')
SITE = os.environ.get('XE_WEB_SITE', os.path.join(HERE, '..', '..', 'build', 'web', 'site'))

# Up to the first room, skipping the how-to pages: the walkthrough's own first lines.
TO_FIRST_ROOM = '''
tap Title/StartButton
wait-scene MainGame 5
wait-absent LoadingCanvas 3
wait-input-free 2
tap HowToCanvas/Panel/Page1/OkButton
wait 0.4
tap HowToCanvas/Panel/Page2/OkButton
wait 0.4
tap HowToCanvas/Panel/Page3/OkButton
wait 0.4
tap HowToCanvas/Panel/Page4/OkButton
wait 0.4
tap HowToCanvas/Panel/Page5/OkButton
wait-absent HowToCanvas 2
wait-input-free 1
expect-view c1_Wall
'''


def tap_point(page, path):
    """Where a tap on the object lands, in CSS pixels of the viewport (asked of the game)."""
    code, out = page.run_script('tap-point ' + path, timeout=10, relaunch=False)
    assert code == 0, out
    x, y = out[-1].split()[-2:]
    return page.screen_to_css(float(x), float(y))


class PageCase(unittest.TestCase):
    touch = False

    def setUp(self):
        self.site = Site(SITE)
        self.addCleanup(self.site.stop)
        self.page = Page(touch=self.touch)
        self.addCleanup(self.page.close)

    def tearDown(self):
        self.assertEqual(self.page.errors(), [], 'the page logged errors')

    def start(self):
        self.page.open(self.site.url)
        return self.page.wait_first_frame()


class FirstFrameTest(PageCase):
    def test_the_title_is_drawn(self):
        self.start()
        x, y = tap_point(self.page, 'Title/StartButton')
        shot = self.page.screenshot()
        # A drawn title, not a blank or one-colour canvas: the sky, the cabin, the buttons...
        self.assertGreater(shot.colours(), 200)
        r, g, b = shot.pixel(int(x), int(y))
        self.assertTrue(r > 150 and g < 120 and b < 120, 'the START button is not red: %r' % ((r, g, b),))


class WalkthroughTest(PageCase):
    def test_the_whole_walkthrough_reaches_the_clear_scene(self):
        self.start()
        with open(os.path.join(SCENARIOS, 'walkthrough.script'), encoding='utf-8') as f:
            script = f.read() + '\nexpect-scene Clear\n'
        code, out = self.page.run_script(script, timeout=1200)
        self.assertEqual(code, 0, '\n'.join(out[-20:]))


class TouchTest(PageCase):
    touch = True

    def test_a_touch_on_start_starts_the_game_and_the_sound(self):
        self.start()
        # Browsers keep sound off until the player's first gesture.
        self.page.wait('the sound device', '!!Module.xeAudioContext', 10)
        self.assertEqual(self.page.js('return Module.xeAudioContext.state;'), 'suspended')
        self.page.touch(*tap_point(self.page, 'Title/StartButton'))
        self.page.wait('the sound to start', 'Module.xeAudioContext.state === "running"', 10)
        code, out = self.page.run_script('wait-scene MainGame 10', timeout=60, relaunch=False)
        self.assertEqual(code, 0, '\n'.join(out))

    def test_one_touch_is_one_tap_and_so_is_one_click(self):
        self.start()
        code, out = self.page.run_script(TO_FIRST_ROOM + '''
tap-move right
tap c2_Wall/Tree
wait 0.2
expect-view c2_Tree_Zoom
expect-state OrnamentInputTop 0
''', timeout=120)
        self.assertEqual(code, 0, '\n'.join(out))
        x, y = tap_point(self.page, 'c2_Tree_Zoom/Ornament_Top')
        self.page.touch(x, y)
        code, out = self.page.run_script('wait 0.5\nexpect-state OrnamentInputTop 1', timeout=30, relaunch=False)
        self.assertEqual(code, 0, 'a touch is not exactly one tap: ' + '\n'.join(out))
        for kind in ('mousePressed', 'mouseReleased'):
            self.page.cdp('Input.dispatchMouseEvent',
                          {'type': kind, 'x': x, 'y': y, 'button': 'left', 'buttons': 1, 'clickCount': 1})
        code, out = self.page.run_script('wait 0.5\nexpect-state OrnamentInputTop 2', timeout=30, relaunch=False)
        self.assertEqual(code, 0, 'a click is not exactly one tap: ' + '\n'.join(out))


class StorageTest(PageCase):
    def test_progress_survives_a_reload_once_flushed(self):
        self.start()
        code, out = self.page.run_script(TO_FIRST_ROOM + '''
tap c1_Wall/SideTable
wait 0.2
tap c1_SideTable_Zoom/Drawer
wait 0.2
tap c1_Drawer_Open/PinkKey
expect-state IsGetPinkKeyForBag 1
pause
''', timeout=120)
        self.assertEqual(code, 0, '\n'.join(out))
        self.page.wait_flushed(after=0)
        self.page.driver.refresh()
        self.page.wait_first_frame()
        code, out = self.page.run_script('''
tap Title/StartButton
wait-scene MainGame 5
wait-absent LoadingCanvas 3
wait-input-free 2
expect-absent HowToCanvas
expect-state IsGetPinkKeyForBag 1
''', timeout=60)
        self.assertEqual(code, 0, 'the progress did not survive the reload: ' + '\n'.join(out))

    def test_hiding_the_page_pauses_and_saves_and_coming_back_shows_the_interstitial(self):
        self.start()
        code, out = self.page.run_script(TO_FIRST_ROOM, timeout=120)
        self.assertEqual(code, 0, '\n'.join(out))
        self.page.wait('a quiet storage', '!xe.storage.busy && !xe.storage.again', 20)
        flushed = self.page.js('return xe.storage.flushed;')
        self.page.take_console()
        game = self.page.driver.current_window_handle
        self.page.driver.switch_to.new_window('tab')  # the game's tab goes to the background...
        self.page.driver.switch_to.window(game)       # ...and comes back to the front
        self.page.wait_flushed(after=flushed)
        lines = []
        end = time.monotonic() + 20
        while not any('Interstitial ad opened' in m for m in lines) and time.monotonic() < end:
            lines += [m for _, m in self.page.take_console()]
            time.sleep(0.1)
        said = [want for want in ('pauseStatus : True', 'pauseStatus : False', 'Show Interstitial',
                                  'Interstitial ad opened') if any(want in m for m in lines)]
        self.assertEqual(said, ['pauseStatus : True', 'pauseStatus : False', 'Show Interstitial',
                                'Interstitial ad opened'], lines)
        first = {want: next(i for i, m in enumerate(lines) if want in m) for want in said}
        self.assertLess(first['pauseStatus : True'], first['pauseStatus : False'])
        # The sound went quiet with the tab and came back with it (after a gesture, as ever).
        self.page.touch(5, 5)
        self.page.wait('the sound to run again', 'Module.xeAudioContext.state === "running"', 10)

    def test_without_the_browsers_storage_the_game_plays_and_says_progress_is_not_kept(self):
        self.page.close()
        self.page = Page(block_storage=True)
        self.start()
        self.assertFalse(self.page.js('return xe.storage.persistent;'))
        kinds = self.page.js('return xe.notices.map(function (n) { return n.kind; });')
        self.assertIn('storage', kinds)
        code, out = self.page.run_script(TO_FIRST_ROOM, timeout=120)
        self.assertEqual(code, 0, '\n'.join(out))

    def test_a_damaged_save_in_the_browsers_storage_is_rebuilt_and_play_goes_on(self):
        # Before the game's first visit, a save file scribbled over, where IDBFS keeps the data
        # folder (a page of the same origin that is not the game).
        self.page.open(self.site.url + 'offline-files.txt')
        self.page.js('''
            window.__stored = false;
            var open = indexedDB.open('/data', 21);
            open.onupgradeneeded = function () {
              open.result.createObjectStore('FILE_DATA').createIndex('timestamp', 'timestamp', {unique: false});
            };
            open.onsuccess = function () {
              var tx = open.result.transaction('FILE_DATA', 'readwrite');
              tx.objectStore('FILE_DATA').put({timestamp: new Date(), mode: 33188,
                  contents: new TextEncoder().encode('not a database, just scribbles '.repeat(200))}, '/data/save.db');
              tx.oncomplete = function () { open.result.close(); window.__stored = true; };
            };''')
        self.page.wait('the scribbled save to be stored', 'window.__stored', 10)
        self.page.forget_console()  # that page is not the game's (it has no icon, say)
        self.start()
        code, out = self.page.run_script(TO_FIRST_ROOM + 'expect-save doWatchHowto true\n', timeout=120)
        self.assertEqual(code, 0, '\n'.join(out))
        lines = [m for _, m in self.page.take_console()]
        self.assertTrue(any('SaveStore: damaged database' in m and 'moved aside' in m for m in lines), lines[:40])
        self.page.wait_flushed(after=0)
        names = self.page.js('return new Promise(function (done) {'
                             '  var open = indexedDB.open("/data");'
                             '  open.onsuccess = function () {'
                             '    var keys = open.result.transaction("FILE_DATA").objectStore("FILE_DATA").getAllKeys();'
                             '    keys.onsuccess = function () { open.result.close(); done(keys.result); };'
                             '  };'
                             '});')
        self.assertIn('/data/save.db', names)
        self.assertTrue(any(n.startswith('/data/save.db.damaged-') for n in names), names)


class OfflineTest(PageCase):
    def test_the_page_can_be_installed(self):
        self.start()
        self.page.wait('the service worker to control the page', 'navigator.serviceWorker.controller', 30)
        errors = self.page.cdp('Page.getInstallabilityErrors').get('installabilityErrors')
        self.assertEqual(errors, [])
        manifest = self.page.cdp('Page.getAppManifest')
        self.assertEqual(manifest.get('errors'), [])

    def test_a_reload_with_the_server_stopped_plays_from_the_cache(self):
        self.start()
        self.page.wait('the service worker to control the page and hold every file',
                       'navigator.serviceWorker.controller && caches.keys().then(function (k) { return k.length; })', 30)
        self.page.js('return navigator.serviceWorker.ready;')
        self.site.stop()
        self.page.driver.refresh()
        self.page.wait_first_frame()
        code, out = self.page.run_script('expect-scene Title', timeout=30, relaunch=False)
        self.assertEqual(code, 0, '\n'.join(out))


class FitTest(PageCase):
    def test_the_cameras_fit_follows_the_page_as_it_is_resized(self):
        self.start()
        code, out = self.page.run_script(TO_FIRST_ROOM + 'tap-point c1_Wall/SideTable', timeout=120)
        self.assertEqual(code, 0, '\n'.join(out))
        x, y = (float(v) for v in out[-1].split()[-2:])
        # Taller than 9:16 by 240 px: the camera's picture keeps its size, centred, 120 px down.
        self.page.cdp('Emulation.setDeviceMetricsOverride',
                      {'width': 540, 'height': 1200, 'deviceScaleFactor': 1, 'mobile': False})
        self.page.wait('the canvas to follow', 'document.getElementById("canvas").height === 1200', 10)
        code, out = self.page.run_script('frames 2\ntap-point c1_Wall/SideTable', timeout=30, relaunch=False)
        self.assertEqual(code, 0, '\n'.join(out))
        x2, y2 = (float(v) for v in out[-1].split()[-2:])
        self.assertAlmostEqual(x2, x, delta=1)
        self.assertAlmostEqual(y2, y + 120, delta=1)


class LayoutTest(unittest.TestCase):
    def test_a_phone_held_sideways_is_asked_to_turn_upright(self):
        with Site(SITE) as site:
            for size, shown in (((960, 540), True), ((540, 960), False)):
                with Page(touch=True, size=size) as page:
                    page.open(site.url)
                    page.wait_first_frame()
                    display = page.js('return getComputedStyle(document.getElementById("turn")).display;')
                    self.assertEqual(display != 'none', shown, 'viewport %dx%d' % size)
                    self.assertEqual(page.errors(), [])


if __name__ == '__main__':
    unittest.main()
