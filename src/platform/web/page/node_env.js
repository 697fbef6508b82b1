// The web build's programs under node: they see the process's environment,
// as a desktop program does (HOME, XDG_DATA_HOME, GTEST_FILTER...).
Module['preRun'] = Module['preRun'] || [];
Module['preRun'].push(function () {
  for (var name in process.env) ENV[name] = process.env[name];
});
