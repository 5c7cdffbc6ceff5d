// What the browser build asks of the page, for app/game_loop_browser.cpp.
//
// The profile in IndexedDB: the page's folder of the profile is read from
// IndexedDB before the game starts and written back when it changed. FS.syncfs must never run twice at
// once, so a write-back that finds one under way is refused and comes again with the next change.
mergeInto(LibraryManager.library, {
  longshot_profile_mount: function(folderText) {
    const folder = UTF8ToString(folderText);
    const profile = Module.longshotProfile = { loaded: false, saving: false, saved: 0, failed: 0 };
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
  longshot_profile_save: function() {
    const profile = Module.longshotProfile;
    if (profile.saving) return 0;
    profile.saving = true;
    FS.syncfs(false, function(error) {
      profile.saving = false;
      if (error) {
        profile.failed++;
        console.error('longshot: the profile could not be saved: ' + error);
      } else {
        profile.saved++;
      }
    });
    return 1;
  },
  // The pixel density the game draws at: a phone's 3x would cost nine times the pixels of 1x, so it is
  // held to 1.5 (the page may lower it with Module.longshotMaxPixelRatio).
  emscripten_get_device_pixel_ratio: function() {
    const ratio = (typeof devicePixelRatio == 'number' && devicePixelRatio) || 1.0;
    return Math.min(ratio, Module.longshotMaxPixelRatio || 1.5);
  },
});
