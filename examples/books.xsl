<?xml version="1.0" encoding="UTF-8"?>
<!-- The books of one language, one a line, for zelxmltrace xslt (parameter lang). -->
<xsl:stylesheet version="1.0" xmlns:xsl="http://www.w3.org/1999/XSL/Transform">
  <xsl:output method="text"/>
  <xsl:param name="lang" select="'en'"/>
  <xsl:template match="/books">
    <xsl:for-each select="book[@lang = $lang]">
      <xsl:value-of select="title"/>
      <xsl:text>: </xsl:text>
      <xsl:value-of select="concat(price, ' ', price/@currency)"/>
      <xsl:text>&#10;</xsl:text>
    </xsl:for-each>
  </xsl:template>
</xsl:stylesheet>
