#pragma once

// Lets SIGTERM and SIGINT end the event loop normally, so windows close and settings are flushed
// as on a quit from the menu (a session logout sends SIGTERM).
void quitApplicationOnTerminationSignals();
