// What the browser build asks of the page, for app/game_loop_browser.cpp.
//
// The profile in IndexedDB: the page's folder of the profile is read from IndexedDB before the game
// starts, and written back whenever the game hands over a change. FS.syncfs must never run twice at
// once, so write-backs queue: one runs at a time, and when it ends the next starts if changes came
// meanwhile, whether or not frames still run (a hidden tab runs none). The game draws a frame that
// changed the profile only once its write-back has ended, so what the player sees is stored.
mergeInto(LibraryManager.library, {
  longshot_profile_mount: function(folderText) {
    const folder = UTF8ToString(folderText);
    // changes: the profile's change count as last handed over; savedChanges: the count the last
    // successful write-back holds; settledChanges: the count the last ended one (saved or not) covered.
    const profile = Module.longshotProfile = { loaded: false, saving: false, saved: 0, failed: 0, changes: 0,
                                               savedChanges: 0, settledChanges: 0 };
    profile.sync = function() {
      if (profile.saving || profile.settledChanges >= profile.changes) return;
      profile.saving = true;
      const covering = profile.changes;
      FS.syncfs(false, function(error) {
        profile.saving = false;
        if (error) {
          profile.failed++;
          console.error('longshot: the profile could not be saved: ' + error);
        } else {
          profile.saved++;
          profile.savedChanges = Math.max(profile.savedChanges, covering);
        }
        profile.settledChanges = Math.max(profile.settledChanges, covering);
        profile.sync();
      });
    };
    // A tab being hidden or left may never run another frame: what changed goes to IndexedDB now.
    const flush = function() {
      if (Module.calledRun) Module._longshot_profile_flush();
    };
    document.addEventListener('visibilitychange', function() {
      if (document.visibilityState === 'hidden') flush();
    });
    window.addEventListener('pagehide', flush);
    FS.mkdir(folder);
    FS.mount(IDBFS, {}, folder);
    FS.syncfs(true, function(error) {
      if (error) console.error('longshot: the saved profile could not be read: ' + error);
      profile.loaded = true;
    });
  },
  longshot_profile_loaded: function() {
    return Module.longshotProfile.loaded ? 1 : 0;
  },
  // Hands over the profile's change count: a write-back covering it starts now or after the one under way.
  longshot_profile_save: function(changes) {
    const profile = Module.longshotProfile;
    profile.changes = Math.max(profile.changes, changes);
    profile.sync();
  },
  // 1 once a write-back covering `changes` has ended (saved, or failed with a console line).
  longshot_profile_settled: function(changes) {
    return Module.longshotProfile.settledChanges >= changes ? 1 : 0;
  },
  // The game has ended (the player quit): its files are closed, so one last write-back takes what closing
  // wrote, and then the page leaves (Module.longshotLeave, app/web/shell.html).
  longshot_page_leave: function() {
    const profile = Module.longshotProfile;
    const last = profile.changes + 1;
    profile.changes = last;
    profile.sync();
    (function leaveWhenStored() {
      if (profile.settledChanges >= last) Module.longshotLeave();
      else setTimeout(leaveWhenStored, 20);
    })();
  },
  // The quality a first start begins at: the lowest on touch devices and small screens, where the frame
  // budget is tight, the middle step (3) on a desktop whose screen is large.
  longshot_device_quality: function() {
    const touch = typeof matchMedia == 'function' && matchMedia('(pointer: coarse)').matches;
    const large = typeof screen == 'object' && Math.min(screen.width, screen.height) >= 900;
    return !touch && large ? 3 : 0;
  },
  // The pixel density the game draws at: a phone's 3x would cost nine times the pixels of 1x, so it is
  // held to 1.5 (the page may lower it with Module.longshotMaxPixelRatio).
  emscripten_get_device_pixel_ratio: function() {
    const ratio = (typeof devicePixelRatio == 'number' && devicePixelRatio) || 1.0;
    return Math.min(ratio, Module.longshotMaxPixelRatio || 1.5);
  },
});
