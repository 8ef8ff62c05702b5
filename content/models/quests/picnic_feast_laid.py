"""A feast for two on the table, and bunting over it."""

import picnic_props

picnic_props.feast_laid()
