#pragma once

#include <string>

// Reads a gzip-compressed XML file with Python's own gzip and xml.etree modules: the script body
// sees the document element as `root`; returns what it prints.
std::string RunPythonOnGzipXml(const std::string& strPath, const std::string& strBody);
