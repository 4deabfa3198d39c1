#pragma once

// Lets readers that end in texture uploads run without a GL context: the upload entry points
// the readers call read every byte they are handed (so the sanitizer sees an overrun) and
// store nothing; the other GL calls find no current context and do nothing.
void InstallFuzzGLStubs();
