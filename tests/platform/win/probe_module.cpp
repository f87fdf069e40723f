// A library for the module-loading tests to find, or not, in the folders they lay out.
extern "C" int ProbeModuleIdentity() { return 0x5EED; }
