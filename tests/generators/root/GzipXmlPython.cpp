#include "tests/generators/root/GzipXmlPython.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <iterator>

std::string RunPythonOnGzipXml(const std::string& strPath, const std::string& strBody)
{
    const std::string strScript = strPath + ".py";
    std::ofstream(strScript) << "import gzip, sys, xml.etree.ElementTree as ET\n"
                                "root = ET.fromstring(gzip.open(sys.argv[1]).read())\n"
                             << strBody;
    const std::string strOut = strPath + ".txt";
    EXPECT_EQ(std::system(("python3 '" + strScript + "' '" + strPath + "' > '" + strOut + "'").c_str()), 0);
    std::ifstream cIn(strOut);
    return std::string(std::istreambuf_iterator<char>(cIn), std::istreambuf_iterator<char>());
}
