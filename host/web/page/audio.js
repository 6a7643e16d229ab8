// The page's sound player, linked into the program as an emscripten JS
// library: the other half of WebAudio.cpp. One AudioContext for the run;
// effects are AudioBuffers decoded once from the data pack (Ogg Vorbis)
// and played through a gain, a pan and the effects' volume; the music is a
// media element streaming from the pack through the music's volume. A
// browser that decodes no Vorbis of its own gets the program's decoder.
//
// Browsers start a page's sound only from a player's gesture: the context
// begins suspended and is resumed by unlock() on the first touch, click or
// key. Until it runs, effects asked for are dropped (a burst of them would
// play at once on the first touch) and the music waits to start.
//
// Pausing an effect stops its buffer and remembers where it was; resuming
// starts it again from there. At most maxEffects effects sound at once.
mergeInto(LibraryManager.library, {
  $UpstairsAudio__deps: ['$FS', 'malloc', 'free'],
  // The page's tests read the player's state through the module.
  $UpstairsAudio__postset: "Module['upstairsAudioState'] = function() { return UpstairsAudio.state(); };",
  $UpstairsAudio: {
    maxEffects: 32,
    context: null,
    effectsGain: null,
    musicGain: null,
    buffers: {},     // path -> AudioBuffer, or a Promise while decoding
    playing: {},     // id -> {buffer, source, loop, pitch, pan, gain, startedAt, offset, paused}
    effectsPaused: false,
    music: null,     // makeMusic's player, with whether the game wants it and has paused it
    effectsStarted: 0,
    reported: {},

    setUp: function() {
      if (UpstairsAudio.context) return true;
      var Context = window.AudioContext || window.webkitAudioContext;
      if (!Context) {
        UpstairsAudio.report('no-web-audio', 'this browser has no Web Audio; the game plays silently');
        return false;
      }
      UpstairsAudio.context = new Context();
      UpstairsAudio.effectsGain = UpstairsAudio.context.createGain();
      UpstairsAudio.effectsGain.connect(UpstairsAudio.context.destination);
      UpstairsAudio.musicGain = UpstairsAudio.context.createGain();
      UpstairsAudio.musicGain.connect(UpstairsAudio.context.destination);
      return true;
    },

    report: function(what, text) {
      if (UpstairsAudio.reported[what]) return;
      UpstairsAudio.reported[what] = true;
      console.warn('Upstairs: ' + text);
    },

    running: function() {
      return UpstairsAudio.context && UpstairsAudio.context.state === 'running';
    },

    // The AudioBuffer of a file of the pack, decoding it the first time.
    buffer: function(path) {
      var known = UpstairsAudio.buffers[path];
      if (known) return known;
      var bytes;
      try {
        bytes = FS.readFile(path);
      } catch (error) {
        UpstairsAudio.report('missing:' + path, 'no sound file ' + path);
        return null;
      }
      // decodeAudioData takes the buffer over: hand it a copy of the bytes.
      var copy = bytes.buffer.slice(bytes.byteOffset, bytes.byteOffset + bytes.byteLength);
      var decoding = new Promise(function(resolve) {
        UpstairsAudio.context.decodeAudioData(copy, resolve, function() {
          var own = UpstairsAudio.decodeInWasm(path);
          if (!own) UpstairsAudio.report('decode:' + path, 'this browser cannot decode ' + path + '; it stays silent');
          resolve(own);
        });
      }).then(function(buffer) {
        UpstairsAudio.buffers[path] = buffer || 'undecodable';
        return buffer;
      });
      UpstairsAudio.buffers[path] = decoding;
      return decoding;
    },

    // The music's player: a media element streaming the file where the
    // browser plays Ogg Vorbis there, else the file decoded by the program
    // into a buffer. start(loop) goes back to the beginning, stopped; play()
    // and pause() go on from where it is.
    makeMusic: function(file) {
      var context = UpstairsAudio.context;
      var element = new Audio();
      if (element.canPlayType('audio/ogg; codecs="vorbis"')) {
        var bytes;
        try {
          bytes = FS.readFile(file);
        } catch (error) {
          UpstairsAudio.report('missing:' + file, 'no music file ' + file);
          return null;
        }
        element.src = URL.createObjectURL(new Blob([bytes], {type: 'audio/ogg'}));
        context.createMediaElementSource(element).connect(UpstairsAudio.musicGain);
        return {path: file, wanted: false, paused: false, loop: true,
                start: function(loop) { this.loop = loop; element.pause(); element.loop = loop; element.currentTime = 0; },
                play: function() { element.play().catch(function() {}); },
                pause: function() { element.pause(); },
                playing: function() { return !element.paused; }};
      }
      var buffer = UpstairsAudio.decodeInWasm(file);
      if (!buffer) {
        UpstairsAudio.report('decode:' + file, 'this browser cannot play ' + file + '; the music stays silent');
        return null;
      }
      return {path: file, wanted: false, paused: false, loop: true, source: null, offset: 0, startedAt: 0,
              start: function(loop) { this.pause(); this.loop = loop; this.offset = 0; },
              play: function() {
                if (this.source) return;
                var player = this, source = context.createBufferSource();
                source.buffer = buffer;
                source.loop = this.loop;
                source.connect(UpstairsAudio.musicGain);
                source.onended = function() { if (player.source === source) player.source = null; };
                source.start(0, this.offset % buffer.duration);
                this.startedAt = context.currentTime;
                this.source = source;
              },
              pause: function() {
                if (!this.source) return;
                this.offset += context.currentTime - this.startedAt;
                this.source.onended = null;
                this.source.stop();
                this.source = null;
              },
              playing: function() { return !!this.source; }};
    },

    // The program's own Vorbis decoder (VorbisDecoder.cpp), for a browser
    // whose decodeAudioData refuses Ogg Vorbis: an AudioBuffer, or null.
    decodeInWasm: function(path) {
      var name = allocateUTF8(path);
      var sizes = _malloc(12);
      var samples = _upstairs_decodeVorbis(name, sizes, sizes + 4, sizes + 8);
      var channels = HEAP32[sizes >> 2], rate = HEAP32[(sizes + 4) >> 2], frames = HEAP32[(sizes + 8) >> 2];
      _free(name);
      _free(sizes);
      if (!samples) return null;
      var buffer = UpstairsAudio.context.createBuffer(channels, frames, rate);
      for (var c = 0; c < channels; c++) {
        var data = buffer.getChannelData(c);
        for (var i = 0; i < frames; i++) data[i] = HEAP16[(samples >> 1) + i * channels + c] / 32768;
      }
      _free(samples);
      return buffer;
    },

    start: function(id, effect) {
      var context = UpstairsAudio.context;
      var source = context.createBufferSource();
      source.buffer = effect.buffer;
      source.loop = effect.loop;
      source.playbackRate.value = effect.pitch;
      var gain = context.createGain();
      gain.gain.value = effect.gain;
      var last = gain;
      if (context.createStereoPanner) {
        var pan = context.createStereoPanner();
        pan.pan.value = Math.max(-1, Math.min(1, effect.pan));
        gain.connect(pan);
        last = pan;
      }
      source.connect(gain);
      last.connect(UpstairsAudio.effectsGain);
      source.onended = function() {
        if (UpstairsAudio.playing[id] === effect && !effect.paused) delete UpstairsAudio.playing[id];
      };
      effect.source = source;
      effect.startedAt = context.currentTime;
      effect.paused = false;
      source.start(0, effect.offset);
      UpstairsAudio.effectsStarted++;
    },

    // Where in its buffer a sounding effect is, in seconds.
    position: function(effect) {
      var played = effect.offset + (UpstairsAudio.context.currentTime - effect.startedAt) * effect.pitch;
      var length = effect.buffer.duration;
      return effect.loop ? played % length : Math.min(played, length);
    },

    state: function() {
      var music = UpstairsAudio.music;
      return {
        context: UpstairsAudio.context ? UpstairsAudio.context.state : 'none',
        effectsStarted: UpstairsAudio.effectsStarted,
        effectsSounding: Object.keys(UpstairsAudio.playing).filter(function(id) {
          return !UpstairsAudio.playing[id].paused;
        }).length,
        effectsPaused: UpstairsAudio.effectsPaused,
        music: music ? music.path : '',
        musicPlaying: !!(music && music.playing()),
      };
    },
  },

  upstairsAudioUnlock__deps: ['$UpstairsAudio'],
  upstairsAudioUnlock: function() {
    if (!UpstairsAudio.setUp() || UpstairsAudio.running()) return;
    UpstairsAudio.context.resume().then(function() {
      var music = UpstairsAudio.music;
      if (music && music.wanted && !music.paused) music.play();
    });
  },

  upstairsAudioPreload__deps: ['$UpstairsAudio'],
  upstairsAudioPreload: function(path) {
    if (UpstairsAudio.setUp()) UpstairsAudio.buffer(UTF8ToString(path));
  },

  upstairsAudioUnload__deps: ['$UpstairsAudio'],
  upstairsAudioUnload: function(path) {
    delete UpstairsAudio.buffers[UTF8ToString(path)];
  },

  upstairsAudioPlay__deps: ['$UpstairsAudio'],
  upstairsAudioPlay: function(id, path, loop, pitch, pan, gain) {
    if (!UpstairsAudio.setUp()) return;
    var file = UTF8ToString(path);
    // A one-off effect before the first touch would only pile up.
    if (!loop && !UpstairsAudio.running()) return;
    if (Object.keys(UpstairsAudio.playing).length >= UpstairsAudio.maxEffects) {
      UpstairsAudio.report('too-many', 'more than ' + UpstairsAudio.maxEffects + ' effects at once; the newest are dropped');
      return;
    }
    var effect = {buffer: null, source: null, loop: !!loop, pitch: pitch > 0 ? pitch : 1, pan: pan, gain: gain,
                  startedAt: 0, offset: 0, paused: true};
    UpstairsAudio.playing[id] = effect;
    var asked = UpstairsAudio.context.currentTime;
    var go = function(buffer) {
      if (UpstairsAudio.playing[id] !== effect) return;
      // Decoded too late for a one-off: it would sound out of step.
      if (!buffer || (!loop && UpstairsAudio.context.currentTime - asked > 0.3)) {
        delete UpstairsAudio.playing[id];
        return;
      }
      effect.buffer = buffer;
      if (!UpstairsAudio.effectsPaused) UpstairsAudio.start(id, effect);
    };
    var buffer = UpstairsAudio.buffer(file);
    if (buffer && typeof buffer.then === 'function') buffer.then(go);
    else go(buffer === 'undecodable' ? null : buffer);
  },

  upstairsAudioStop__deps: ['$UpstairsAudio'],
  upstairsAudioStop: function(id) {
    var effect = UpstairsAudio.playing[id];
    if (!effect) return;
    delete UpstairsAudio.playing[id];
    if (effect.source && !effect.paused) effect.source.stop();
  },

  upstairsAudioEffectsVolume__deps: ['$UpstairsAudio'],
  upstairsAudioEffectsVolume: function(volume) {
    if (UpstairsAudio.setUp()) UpstairsAudio.effectsGain.gain.value = volume;
  },

  upstairsAudioPauseEffects__deps: ['$UpstairsAudio'],
  upstairsAudioPauseEffects: function() {
    if (!UpstairsAudio.setUp() || UpstairsAudio.effectsPaused) return;
    UpstairsAudio.effectsPaused = true;
    for (var id in UpstairsAudio.playing) {
      var effect = UpstairsAudio.playing[id];
      if (effect.paused || !effect.source) continue;
      effect.offset = UpstairsAudio.position(effect);
      effect.paused = true;
      effect.source.onended = null;
      effect.source.stop();
      if (!effect.loop && effect.offset >= effect.buffer.duration) delete UpstairsAudio.playing[id];
    }
  },

  upstairsAudioResumeEffects__deps: ['$UpstairsAudio'],
  upstairsAudioResumeEffects: function() {
    if (!UpstairsAudio.setUp() || !UpstairsAudio.effectsPaused) return;
    UpstairsAudio.effectsPaused = false;
    for (var id in UpstairsAudio.playing) {
      var effect = UpstairsAudio.playing[id];
      if (effect.paused && effect.buffer) UpstairsAudio.start(id, effect);
    }
  },

  upstairsAudioPlayMusic__deps: ['$UpstairsAudio', 'upstairsAudioStopMusic'],
  upstairsAudioPlayMusic: function(path, loop) {
    if (!UpstairsAudio.setUp()) return;
    var file = UTF8ToString(path);
    var music = UpstairsAudio.music;
    if (!music || music.path !== file) {
      _upstairsAudioStopMusic();
      music = UpstairsAudio.music = UpstairsAudio.makeMusic(file);
      if (!music) return;
    }
    music.start(!!loop);
    music.wanted = true;
    if (!music.paused && UpstairsAudio.running()) music.play();
  },

  upstairsAudioStopMusic__deps: ['$UpstairsAudio'],
  upstairsAudioStopMusic: function() {
    var music = UpstairsAudio.music;
    if (!music) return;
    music.wanted = false;
    music.start(music.loop);
  },

  upstairsAudioPauseMusic__deps: ['$UpstairsAudio'],
  upstairsAudioPauseMusic: function() {
    var music = UpstairsAudio.music;
    if (!music) return;
    music.paused = true;
    music.pause();
  },

  upstairsAudioResumeMusic__deps: ['$UpstairsAudio'],
  upstairsAudioResumeMusic: function() {
    var music = UpstairsAudio.music;
    if (!music) return;
    music.paused = false;
    if (music.wanted && UpstairsAudio.running()) music.play();
  },

  upstairsAudioMusicVolume__deps: ['$UpstairsAudio'],
  upstairsAudioMusicVolume: function(volume) {
    if (UpstairsAudio.setUp()) UpstairsAudio.musicGain.gain.value = volume;
  },
});
