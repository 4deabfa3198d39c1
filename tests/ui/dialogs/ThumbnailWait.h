#pragma once

class CDirectoryView;

// Runs the event loop until every entry of the view has its thumbnail, or ten seconds passed;
// answers whether they all arrived.
bool WaitForThumbnails(const CDirectoryView& cView);
