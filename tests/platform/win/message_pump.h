#pragma once

// Dispatches every message posted to the calling thread; how many there were.
int PumpPostedMessages();
