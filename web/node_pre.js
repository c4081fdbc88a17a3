// The command line under node: the .wasm beside this script, read directly.
Module['wasmBinary'] = require('fs').readFileSync(require('path').join(__dirname, 'vorlane.wasm'));
